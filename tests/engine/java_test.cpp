/*
 * Drives the bridge between C++ and a Java machine in both directions. Static calls carry boxed
 * values into a Java probe class and bring back typed results or a JavaError; a C++ proxy answers
 * calls made from Java, on whichever thread they arrive; messages sent from Java wait for the next
 * frame. The last tests need a process in which no machine is running, since they check how
 * lookup, start and calls fail without one.
 */
#include "engine/java/java.h"

#include <thread>

#include "engine/base/files.h"

#include "engine/types/type_builder.h"
#include "support/engine_test.h"
#include "support/java.h"

namespace wolf {

// Receives messages by name: Describe ties "Hello" to the method, and what arrives is kept in
// order.
class MessageCatcher : public Component {
 public:
  static void Describe(TypeBuilder<MessageCatcher, Component>& type) {
    type.Message("Hello", &MessageCatcher::Hello);
  }
  void Hello(std::string text) { heard.push_back(std::move(text)); }
  std::vector<std::string> heard;
};

namespace {

// Registers the component type during static initialisation, before a test adds it to an object.
const RegisterTypes<MessageCatcher> kTypes;
const std::string kProbe = "wolfpack.test.Probe";

// What a C++ listener heard, and on which thread.
class RecordingListener : public JavaProxy {
 public:
  RecordingListener() : JavaProxy("wolfpack.test.Listener") {}
  // Can run on several threads, so the lock guards both lists. The call is recorded before
  // anything can throw, which means failed calls count too. "done" returns before the arguments
  // are read; other methods need a string and a 32-bit integer, so ("howl", 2) answers "howl x2".
  JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) override {
    const std::lock_guard lock(mutex);
    calls.push_back(method);
    threads.push_back(std::this_thread::get_id());
    if (method == "done") return nullptr;
    const auto& text = std::get<std::string>(args.at(0));
    if (text == "boom") throw Error("the listener failed");
    return text + " x" + std::to_string(std::get<std::int32_t>(args.at(1)));
  }
  std::mutex mutex;
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;
};

class JavaTest : public test::EngineTest {
 protected:
  JavaTest() { test::StartJava(); }
};

TEST_F(JavaTest, StaticCallsTakeBoxedArgumentsAndGiveTypedResults) {
  const std::string emoji = "wolf \xF0\x9F\x90\xBA";  // A character outside the BMP: two UTF-16 units.
  EXPECT_EQ(JavaVm::CallStaticString(kProbe, "echo", std::vector<JavaValue>{emoji}), emoji);
  // Five units for "wolf " and two for the emoji. JNI's own modified UTF-8 writes such a character
  // differently from standard UTF-8, so strings cannot be handed over byte for byte.
  EXPECT_EQ(JavaVm::CallStaticInt(kProbe, "units", std::vector<JavaValue>{emoji}), 7);
  EXPECT_EQ(JavaVm::CallStaticInt(kProbe, "add", std::vector<JavaValue>{40, 2}), 42);
  EXPECT_FALSE(JavaVm::CallStaticBool(kProbe, "not", std::vector<JavaValue>{true}));
  // One value of each kind; 1 << 40 does not fit in 32 bits, so a narrowed long would show.
  const std::vector<JavaValue> mixed{true, 7, std::int64_t{1} << 40, 1.5f, 0.25, std::string("s"), nullptr};
  EXPECT_EQ(JavaVm::CallStaticString(kProbe, "describe", mixed), "true 7 1099511627776 1.5 0.25 s null");
  // A null string is an empty optional from the typed call and a null JavaValue from the general
  // one.
  EXPECT_EQ(JavaVm::CallStaticString(kProbe, "nothing"), std::nullopt);
  EXPECT_EQ(JavaVm::CallStatic(kProbe, "nothing", {}, JavaType::kString), JavaValue(nullptr));
}

TEST_F(JavaTest, FailuresReachTheCallerAndLeaveNothingPending) {
  // Returns the Java exception's text. Only JavaError is caught, so another kind of exception
  // fails the test.
  const auto failure = [](const std::string& className, const std::string& method,
                          std::vector<JavaValue> args) {
    try {
      JavaVm::CallStaticVoid(className, method, args);
    } catch (const JavaError& error) {
      return error.exception();
    }
    return std::string("no failure");
  };
  EXPECT_THAT(failure("wolfpack.test.Missing", "echo", {}),
              testing::StartsWith("java.lang.NoClassDefFoundError"));
  EXPECT_THAT(failure(kProbe, "absent", {}), testing::StartsWith("java.lang.NoSuchMethodError"));
  // The right name with the wrong parameter types is another method.
  EXPECT_THAT(failure(kProbe, "add", {1}), testing::StartsWith("java.lang.NoSuchMethodError"));
  EXPECT_EQ(failure(kProbe, "fail", {std::string("out of wolves")}),
            "java.lang.IllegalStateException: out of wolves");
  try {
    JavaVm::CallStaticVoid(kProbe, "fail", std::vector<JavaValue>{std::string("again")});
    FAIL();
  } catch (const JavaError& error) {
    // what() adds the class and method called to the text that exception() gives.
    EXPECT_STREQ(error.what(), "java.lang.IllegalStateException: again (calling wolfpack.test.Probe.fail)");
  }
  // JNI allows hardly any calls while an exception is pending, so a working call shows that the
  // failures above were cleared.
  EXPECT_EQ(JavaVm::CallStaticInt(kProbe, "add", std::vector<JavaValue>{1, 1}), 2);
}

TEST_F(JavaTest, ProxiesAnswerJavaOnItsOwnThreadsAndGoQuietWhenDropped) {
  auto listener = std::make_shared<RecordingListener>();
  EXPECT_EQ(
      JavaVm::CallStaticString(kProbe, "callNow", std::vector<JavaValue>{listener, std::string("howl")}),
      "howl x2");
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"call", "done"}));

  // A C++ exception thrown in Invoke reaches Java as a RuntimeException with the same text.
  EXPECT_EQ(JavaVm::CallStaticString(kProbe, "callCatching", std::vector<JavaValue>{listener}),
            "java.lang.RuntimeException: the listener failed");
  EXPECT_EQ(JavaVm::CallStaticString(kProbe, "objectMethods", std::vector<JavaValue>{listener}),
            "true false true true");

  JavaVm::CallStaticVoid(kProbe, "callLater", std::vector<JavaValue>{listener, std::string("later")});
  // Two calls came from callNow, one from callCatching and one from callLater. The Object methods
  // add none, so they are answered without Invoke.
  ASSERT_EQ(listener->threads.size(), 4u);
  EXPECT_EQ(listener->threads[0], std::this_thread::get_id());
  EXPECT_NE(listener->threads[3], std::this_thread::get_id());

  // Java keeps the proxy; the C++ listener goes.
  JavaVm::CallStaticVoid(kProbe, "keep", std::vector<JavaValue>{listener});
  EXPECT_EQ(JavaVm::CallStaticString(kProbe, "callKept"), "late x3");
  // Drops the test's own pointer; Java's kept proxy then answers null where it gave "late x3"
  // before.
  listener.reset();
  EXPECT_EQ(JavaVm::CallStaticString(kProbe, "callKept"), std::nullopt);
}

TEST_F(JavaTest, JavaMessagesReachTheNamedObjectOnTheMainThreadNextFrame) {
  const Ref<SceneObject> receiver = SceneObject::Create("Receiver");
  const Ref<MessageCatcher> catcher = receiver->AddComponent<MessageCatcher>();
  JavaVm::CallStaticVoid(
      kProbe, "sendFromThread",
      std::vector<JavaValue>{std::string("Receiver"), std::string("Hello"), std::string("one")});
  JavaVm::CallStaticVoid(
      kProbe, "sendFromThread",
      std::vector<JavaValue>{std::string("Nobody"), std::string("Hello"), std::string("two")});
  // Nothing is delivered until Step, even though the sending calls have returned.
  EXPECT_TRUE(catcher->heard.empty());
  Step();
  EXPECT_EQ(catcher->heard, std::vector<std::string>{"one"});
  // A message to an object that does not exist costs one warning and does not hold up the others.
  EXPECT_EQ(test::TakeWarnings("Nobody"), 1);
}

TEST(JavaWithoutMachineTest, TheMachineIsFoundThroughJavaHomeAndABadOneFailsPlainly) {
  test::TempFolder home;
  std::filesystem::create_directories(home / "lib/server");
  // The file exists but cannot be loaded: FindLibrary goes by its place alone, and Start is what
  // fails.
  WriteFileAtomically(home / "lib/server/libjvm.so", AsBytes("not a library"));
  setenv("JAVA_HOME", home.path().c_str(), 1);
  EXPECT_EQ(JavaVm::FindLibrary(), home / "lib/server/libjvm.so");
  // The second attempt must give the same message, so a failed start leaves nothing behind that
  // changes the next.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      JavaVm::Start("");
      FAIL();
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), testing::StartsWith("cannot load the Java machine " + home.path().string()));
    }
  }
  EXPECT_FALSE(JavaVm::isRunning());

  // A Java home without a machine: the `java` on the PATH serves.
  setenv("JAVA_HOME", (home / "lib").c_str(), 1);
  const auto found = JavaVm::FindLibrary();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->filename(), "libjvm.so");
  // Three parents up from home/lib/server/libjvm.so is home itself, so this rules out the fake
  // library. The test needs a real `java` on the PATH.
  EXPECT_NE(found->parent_path().parent_path().parent_path(), home.path());
}

TEST(JavaWithoutMachineTest, CallsSayThatNoMachineRuns) {
  EXPECT_FALSE(JavaVm::isRunning());
  try {
    JavaVm::CallStaticVoid(kProbe, "echo");
    FAIL();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "no Java machine is running");
  }
}

}  // namespace
}  // namespace wolf
