/*
 * Builds the Markdown reference of the script API from the type table. ScriptApiReference writes a
 * fixed introduction and passes each script-visible type to AppendType, which lists enum values or
 * hands the type's members to AppendValue and AppendMethods. Every helper appends to the one
 * output string, so the text follows the order of AllTypes and of each type's members.
 */
#include "app/api_reference.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "engine/types/type_info.h"

namespace wolf {
namespace {

std::string_view GroupPrefix(TypeGroup group) { return group == TypeGroup::kSystem ? "" : "Engine."; }

// Gives text such as `Find(string, int) -> Object`. With isMethod set, parameters (Object, string)
// print as `(string)`; an empty list is left whole, because subspan(1) on it would be out of
// range.
std::string Signature(std::string_view name, const Overload& overload, bool isMethod) {
  std::string text(name);
  text += '(';
  // A method's first parameter is its object, which the colon call passes.
  const auto parameters = overload.parameters.subspan(isMethod && !overload.parameters.empty() ? 1 : 0);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) text += ", ";
    text += parameters[i]->name();
  }
  text += ')';
  // An overload without a result type gets no arrow.
  if (overload.result) text += " -> " + overload.result->name();
  return text;
}

void AppendValue(std::string& out, const Member& member) {
  std::string notes;
  // A value without a setter is read-only. With the authored flag as well, the line ends in "
  // (read-only, authored)"; with neither note the parentheses are dropped.
  if (!member.assign) notes = "read-only";
  if (member.flags & kAuthored) notes += notes.empty() ? "authored" : ", authored";
  fmt::format_to(std::back_inserter(out), "- {}`{}`: {}{}\n", member.isStatic ? "static " : "", member.name,
                 member.value->name(), notes.empty() ? "" : " (" + notes + ")");
}

// A method's overloads are its class's own, then those it inherits, which the class it extends lists.
void AppendMethods(std::string& out, const TypeInfo& type, const Member& member) {
  // Constructors are not looked up in the base, so all of a class's constructor overloads count as
  // its own.
  const bool constructor = member.name == kConstructorName;
  const Member* inherited =
      type.base && !constructor ? type.base->FindMember(member.name, member.isStatic) : nullptr;
  const std::size_t count = member.overloads.size();
  // With 3 overloads here and 1 in the base, own is 2 and the first two are printed. The min stops
  // the unsigned subtraction from wrapping when the base has more overloads than this member. The
  // count relies on own overloads standing before inherited ones.
  const std::size_t own = count - std::min(count, inherited ? inherited->overloads.size() : 0);
  for (const Overload& overload : std::span(member.overloads).first(own)) {
    const std::string_view shown = constructor ? std::string_view("new") : member.name;
    fmt::format_to(std::back_inserter(out), "- {}`{}`\n", constructor || !member.isStatic ? "" : "static ",
                   Signature(shown, overload, !member.isStatic));
  }
}

void AppendType(std::string& out, const TypeInfo& type) {
  fmt::format_to(std::back_inserter(out), "\n## {}{}\n\n", GroupPrefix(type.group), type.name);
  if (type.kind == TypeInfo::Kind::kEnum) {
    for (const auto& [name, value] : type.values)
      fmt::format_to(std::back_inserter(out), "- `{}` = {}\n", name, value);
    return;
  }
  if (type.base) fmt::format_to(std::back_inserter(out), "Extends `{}`.\n\n", type.base->name);
  bool any = false;
  for (const Member* member : type.members) {
    // Members that belong to another type are skipped, as are those without the script flag; if
    // nothing remains, the closing line says so.
    if (member->owner != &type || !(member->flags & kScript)) continue;
    any = true;
    // A member with a value type is a field or property; otherwise its overloads are listed.
    if (member->value) {
      AppendValue(out, *member);
    } else {
      AppendMethods(out, type, *member);
    }
  }
  if (!any) out += "No members of its own.\n";
}

}  // namespace

std::string ScriptApiReference() {
  std::string out =
      "# Script API\n\n"
      "What scripts see, generated from the type table by `build/release/wolfpack-api > docs/api.md`.\n"
      "Classes under `Engine.` are in the table `Engine`, the others are globals. Members are listed\n"
      "with their own class; a class also has every member of the class it extends. Methods are called\n"
      "with a colon, static ones and `new` with a dot (`new` is calling the class itself).\n";
  for (const TypeInfo* type : AllTypes()) {
    if (type->isScriptVisible) AppendType(out, *type);
  }
  return out;
}

}  // namespace wolf
