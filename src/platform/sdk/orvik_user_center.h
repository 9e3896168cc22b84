/*
 * Holds the identity and the endpoint paths of the user-center web API. The three settings are
 * static and inline, so the whole program shares one copy, written through SetKeys; the paths are
 * compile-time constants.
 */
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace wolf {

// Settings of the user-center web API, from the build settings. Nothing reads them yet; scripts cannot.
class OrvikUserCenter : public Component {
 public:
  static void Describe(TypeBuilder<OrvikUserCenter, Component>& type);

  // Overwrites the former values without checking them: neither the lengths noted below nor an
  // empty text is tested here. There is no lock either, so a change must not overlap a read on
  // another thread.
  static void SetKeys(std::string appid, std::string clientkey, int admin_id);  // All three together.

  static inline std::string appid;      // 16 hexadecimal digits.
  static inline std::string clientkey;  // 32 hexadecimal digits; a secret.
  // Stays 0 until SetKeys runs, and also when the build setting does not parse as a number.
  static inline int admin_id = 0;       // 5 digits.

  // Paths relative to the API's address.
  static constexpr const char* api_ver = "api/ver/get2";
  // Like the other paths it has no leading slash, so the address in front must end with one.
  static constexpr const char* api_login = "api/user/login";
  static constexpr const char* api_server_list = "api/servers/lists";
  static constexpr const char* api_notice = "api/notice/lists";
  // The same path as api_login; if the endpoint moves, both constants must change.
  static constexpr const char* api_user_login = "api/user/login";
  static constexpr const char* api_social_login = "api/user/social_login";
  static constexpr const char* api_get_user_info = "api/user/get_user_info";
  static constexpr const char* api_update_user_info = "api/user/update_user_info";
  static constexpr const char* api_orders_verify = "api/orders/verify";
  static constexpr const char* api_orders_generate = "api/orders/generate";
  static constexpr const char* api_giftcode_get = "api/giftcode/getcode";
  static constexpr const char* api_di_up = "api/di/up";
  static constexpr const char* api_adtrack = "api/user/adtrack";
  static constexpr const char* api_feedback = "api/feedback/up";
  static constexpr const char* api_phone_code = "api/user/code";
  static constexpr const char* api_if_bind = "api/user/ifbind";
  static constexpr const char* api_bind = "api/user/bind";
  static constexpr const char* api_unbind = "api/user/unbind";
  static constexpr const char* api_qlist = "api/qlist/getlist";
  static constexpr const char* api_batch = "api/stat/batch";
  static constexpr const char* api_id_auth = "api/user/id_auth";
};

}  // namespace wolf
