package wolfpack.test;

/** What the tests implement in C++ through a proxy. */
public interface Listener {
  String call(String text, int count);

  void done();
}
