/*
 * Holds what is known of each type and finds types, members and messages by name. A TypeInfo
 * begins with a copy of its base's tables, then puts its own entries in place of those they hide.
 * The copy is taken once, so a base must be fully described before a type derived from it is
 * built. Registration only stores build functions; AllTypes runs them on first use and sorts the
 * result, which FindType needs for its binary search.
 */
#include "engine/types/type_info.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/error.h"
#include "engine/base/immortal.h"

namespace wolf {
namespace {

// Registration runs before main, so the types themselves are described later, on first use.
using Registrations = std::vector<std::pair<TypeInfo& (*)(), TypeGroup>>;

}  // namespace

TypeInfo::TypeInfo(Kind kind, const std::type_info& cppType, const TypeInfo* base)
    : kind(kind), name(ClassName(cppType)), base(base) {
  if (base) {
    members = base->members;
    authored = base->authored;
    messages = base->messages;
    requirements = base->requirements;
    lineage_ = base->lineage_;
  }
  // The lineage runs from the root to this type, which sits at index depth_. For Asset, whose base
  // is Object, it is {Object, Asset} and depth_ is 1.
  depth_ = lineage_.size();
  lineage_.push_back(this);
}

const Member* TypeInfo::FindMember(std::string_view member, bool isStatic) const {
  for (const Member* candidate : members) {
    if (candidate->name == member && candidate->isStatic == isStatic) return candidate;
  }
  return nullptr;
}

const Message* TypeInfo::FindMessage(std::string_view message) const {
  // Searches from the back, where a type's own messages follow the inherited ones, so its own
  // handler wins.
  const auto found = std::ranges::find(messages.rbegin(), messages.rend(), message, &Message::name);
  return found == messages.rend() ? nullptr : &*found;
}

Member& TypeInfo::Add(Member member) {
  const Member* hidden = FindMember(member.name, member.isStatic);
  std::erase(members, hidden);
  member.owner = this;
  // The tables here and in derived types keep this address, so ownMembers_ must not move its
  // elements as it grows.
  Member& added = ownMembers_.emplace_back(std::move(member));
  members.push_back(&added);
  if (added.flags & kAuthored) {
    std::erase(authored, hidden);
    authored.push_back(&added);
  }
  if (added.flags & kScript) isScriptVisible = true;
  return added;
}

void TypeInfo::AddValue(Member member) {
  if ((member.flags & kAuthored) && !member.read) throw Error("{}.{} cannot be authored", name, member.name);
  Add(std::move(member));
}

void TypeInfo::AddOverload(std::string_view method, bool isStatic, const Overload& overload) {
  // Constructors are not inherited: a base's would make the wrong type.
  const Member* inherited = base && method != kConstructorName ? base->FindMember(method, isStatic) : nullptr;
  const auto own = std::ranges::find_if(
      ownMembers_, [&](const Member& m) { return m.name == method && m.isStatic == isStatic; });
  Member& member =
      own != ownMembers_.end() ? *own : Add({.name = method, .flags = kScript, .isStatic = isStatic});
  if (member.overloads.empty() && inherited) member.overloads = inherited->overloads;
  // Own overloads go before the inherited ones, in the order they were added. With A and B
  // inherited, adding C gives C, A, B, and adding D then gives C, D, A, B.
  member.overloads.insert(member.overloads.end() - (inherited ? std::ssize(inherited->overloads) : 0),
                          overload);
}

std::string ClassName(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
  const std::string_view full = demangled ? demangled.get() : type.name();
  // Looks for the last scope before any template arguments: `wolf::Event<wolf::Object>` becomes
  // `Event<wolf::Object>`, not `Object>`.
  const std::size_t scope = full.rfind("::", full.find('<'));
  return std::string(scope == std::string_view::npos ? full : full.substr(scope + 2));
}

void detail::RegisterType(TypeInfo& (*build)(), TypeGroup group) {
  Immortal<Registrations>().emplace_back(build, group);
}

const std::vector<const TypeInfo*>& AllTypes() {
  static const auto& types = *[] {
    auto* sorted = new std::vector<const TypeInfo*>;
    for (const auto& [build, group] : Immortal<Registrations>()) {
      build().group = group;
      // Must follow the build, since adding a script member sets the flag. Build is called
      // repeatedly and has to return the same TypeInfo each time.
      if (group == TypeGroup::kHidden) build().isScriptVisible = false;
      sorted->push_back(&build());
    }
    std::ranges::sort(*sorted, {}, &TypeInfo::name);
    return sorted;
  }();
  return types;
}

const TypeInfo* FindType(std::string_view name) {
  const auto& types = AllTypes();
  const auto found = std::ranges::lower_bound(types, name, std::less<>(), &TypeInfo::name);
  // The search gives the first name not less than the one asked for, which may be a different
  // name.
  return found != types.end() && (*found)->name == name ? *found : nullptr;
}

Ref<Object> Make(const TypeInfo& type) {
  if (!type.construct) throw Error("a {} cannot be made this way", type.name);
  Object* object = type.construct();
  // Must come before the first Ref is made: under kCaller, dropping the last Ref would not free
  // the object.
  detail::Adopt(*object, type, detail::Handle::Owner::kRefs);
  return object;
}

}  // namespace wolf
