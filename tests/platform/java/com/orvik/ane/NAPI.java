package com.orvik.ane;

import com.lumetra.zolt.fun.EventListener;
import java.util.ArrayList;
import java.util.List;

/** A Java side for the bridge tests: it records each call and answers with what the test can check. */
public final class NAPI {
  private static final List<String> calls = new ArrayList<>();

  private NAPI() {}

  /** The calls so far, one "method(arg, ...)" each, joined by "; ". */
  public static synchronized String calls() {
    return String.join("; ", calls);
  }

  private static synchronized void record(String call) {
    calls.add(call);
  }

  public static String getDeviceId(String channel) {
    record("getDeviceId(" + channel + ")");
    return "device-" + channel;
  }

  public static void jumpToApp(String androidUri, String webUrl) {
    record("jumpToApp(" + androidUri + ", " + webUrl + ")");
  }

  public static boolean joinQQGroup(String key) {
    record("joinQQGroup(" + key + ")");
    return true;
  }

  public static int getDiskFreeSizeMB() {
    return 1234;
  }

  public static boolean hasNotch() {
    return true;
  }

  public static String getMetaDataValue(String key) {
    return null;
  }

  public static String getImei() {
    throw new SecurityException("no phone permission");
  }

  public static void FullScreenRequest() {
    record("FullScreenRequest()");
  }

  /** Finishes the movie at once, on a thread of its own, as a player would when it ends. */
  public static void playMovie(String file, boolean canSkip, EventListener listener) throws InterruptedException {
    record("playMovie(" + file + ", " + canSkip + ")");
    Thread player = new Thread(() -> listener.callback("finished " + file), "movie-player");
    player.start();
    player.join();
  }
}
