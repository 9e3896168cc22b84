#include "support/java.h"

#include "engine/java/java.h"
#include "support/folders.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace wolf::test {

void StartJava() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();  // Also turns the check at exit off.
#endif
  JavaVm::Start((BuildFolder() / "test-java").string());
}

}  // namespace wolf::test
