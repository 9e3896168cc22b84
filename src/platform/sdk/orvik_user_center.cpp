/*
 * Fills the static user-center settings from the build settings during static initialisation,
 * through SetKeys.
 */
#include "platform/sdk/orvik_user_center.h"

#include <charconv>

#include "engine/base/build_settings.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<OrvikUserCenter> kTypes;

// A text that does not start with a number, or one too large for int, leaves 0; digits before
// other characters still count, so "12ab" gives 12.
int ParseAdminId(std::string_view text) {
  int id = 0;
  std::from_chars(text.data(), text.data() + text.size(), id);
  return id;
}

// The build's values, in place before anything can ask.
const bool kKeysSet = [] {
  // The header defines the members ahead of this constant, so the strings are already constructed
  // here.
  OrvikUserCenter::SetKeys(std::string(build_settings::kUserCenterAppId),
                           std::string(build_settings::kUserCenterClientKey),
                           ParseAdminId(build_settings::kUserCenterAdminId));
  return true;
}();

}  // namespace

void OrvikUserCenter::Describe(TypeBuilder<OrvikUserCenter, Component>&) {}

void OrvikUserCenter::SetKeys(std::string newAppid, std::string newClientkey, int newAdminId) {
  appid = std::move(newAppid);
  clientkey = std::move(newClientkey);
  admin_id = newAdminId;
}

}  // namespace wolf
