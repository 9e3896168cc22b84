package wolfpack.test;

import java.lang.reflect.Method;

/** Static methods for the JNI tests: each shows one way that a call crosses. */
public final class Probe {
  private static Listener kept;

  private Probe() {}

  public static String echo(String text) {
    return text;
  }

  public static int units(String text) {
    return text.length();
  }

  public static int add(int a, int b) {
    return a + b;
  }

  public static boolean not(boolean value) {
    return !value;
  }

  public static String describe(boolean z, int i, long j, float f, double d, String s, Object nothing) {
    return z + " " + i + " " + j + " " + f + " " + d + " " + s + " " + nothing;
  }

  public static String nothing() {
    return null;
  }

  public static void fail(String text) {
    throw new IllegalStateException(text);
  }

  public static String callNow(Listener listener, String text) {
    String answer = listener.call(text, 2);
    listener.done();
    return answer;
  }

  /** The listener's failure as Java sees it. */
  public static String callCatching(Listener listener) {
    try {
      listener.call("boom", 0);
      return "no exception";
    } catch (RuntimeException error) {
      return error.getClass().getName() + ": " + error.getMessage();
    }
  }

  public static void callLater(Listener listener, String text) throws InterruptedException {
    Thread thread = new Thread(() -> listener.call(text, 1), "probe-thread");
    thread.start();
    thread.join();
  }

  public static String objectMethods(Listener listener) {
    return listener.equals(listener) + " " + listener.equals("x") + " " + (listener.hashCode() == listener.hashCode())
        + " " + listener.toString().startsWith("JavaProxy#");
  }

  public static void keep(Listener listener) {
    kept = listener;
  }

  public static String callKept() {
    return kept.call("late", 3);
  }

  /** A message to the engine from a thread of Java's own, as the Java side of a game sends them. */
  public static void sendFromThread(String object, String message, String text) throws Exception {
    Method send = Class.forName("wolfpack.Engine").getMethod("sendMessage", String.class, String.class, String.class);
    Thread thread = new Thread(() -> {
      try {
        send.invoke(null, object, message, text);
      } catch (ReflectiveOperationException error) {
        throw new IllegalStateException(error);
      }
    });
    thread.start();
    thread.join();
  }
}
