#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
void* volatile forgotten = nullptr;

__attribute__((noinline)) void leakOneOfOurOwn() {
  forgotten = new char[4321];
  forgotten = nullptr;
}

// A message the D-Bus library allocates inside itself, never freed.
__attribute__((noinline)) void leakOneInsideDBus(void* library) {
  using NewMessage = void* (*)(int);
  auto newMessage = reinterpret_cast<NewMessage>(dlsym(library, "dbus_message_new"));
  if (!newMessage) std::_Exit(4);
  forgotten = newMessage(4);  // a signal
  forgotten = nullptr;
}

// Exits 3 when the leak check finds a leak, 0 when it finds none.
[[noreturn]] void exitByLeakCheck() { std::_Exit(__lsan_do_recoverable_leak_check() ? 3 : 0); }
#endif

// Each case in a fresh process, which holds nothing of another test.
TEST(LeakCheckDeathTest, OurOwnLeaksAreReportedAndTheOutsideLibrariesListedAreNot) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "only the sanitizer build looks for leaks";
#else
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        leakOneOfOurOwn();
        exitByLeakCheck();
      },
      ::testing::ExitedWithCode(3), "4321 byte\\(s\\) in 1 object\\(s\\)");

  void* dbus = dlopen("libdbus-1.so.3", RTLD_NOW);
  if (!dbus) GTEST_SKIP() << "no D-Bus library here: " << dlerror();
  EXPECT_EXIT(
      {
        leakOneInsideDBus(dbus);
        exitByLeakCheck();
      },
      ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
