/*
 * Checks the stream's two ways of working on real files in a temporary folder. Synchronous calls
 * take effect at once and raise their errors to the caller. Asynchronous ones queue work that runs
 * with the application's frames and reports progress, completion and failure as events. Those
 * tests therefore attach listeners first, open and write, then run frames and compare the log.
 */
#include "platform/fs/FileStream.h"

#include "FsTestKit.h"
#include "platform/fs/FileMode.h"

namespace {

using fs_test::errorOf;
using platform::fs::File;
using platform::fs::FileMode;
using platform::fs::FileStream;
using runtime::ByteArray;
using runtime::Ref;

class FileStreamTest : public fs_test::FsTest {
 protected:
  // Only builds the path; nothing needs to exist on disk yet.
  Ref<File> stored(const std::string& path) {
    return File::applicationStorageDirectory()->resolvePath(path);
  }
  // Copies the characters without a terminating zero, so the length equals that of the text.
  Ref<ByteArray> bytes(const std::string& text) {
    return runtime::make<ByteArray>(std::vector<uint8_t>(text.begin(), text.end()));
  }
  Ref<FileStream> stream = runtime::make<FileStream>();
  fs_test::EventLog log;
};

TEST_F(FileStreamTest, SyncWriteCreatesFoldersAndReadsBack) {
  stream->open(stored("dwn/deep/a.txt"), FileMode::WRITE);
  stream->writeUTFBytes("hello ");
  // Offset 2 and length 5 pick "world" out of the padding. With the 6 bytes of "hello " the
  // position becomes 11.
  stream->writeBytes(bytes("xxworldxx"), 2, 5);
  EXPECT_EQ(stream->position(), 11);
  stream->close();
  EXPECT_EQ(readFile(storageDir / "dwn/deep/a.txt"), "hello world");

  // Append starts at the end of the old content, so the position is 11 before anything is written
  // and the "!" makes 12 bytes.
  stream->open(stored("dwn/deep/a.txt"), FileMode::APPEND);
  EXPECT_EQ(stream->position(), 11);
  stream->writeUTFBytes("!");
  stream->close();

  stream->open(stored("dwn/deep/a.txt"), FileMode::READ);
  EXPECT_EQ(stream->bytesAvailable(), 12u);
  EXPECT_EQ(stream->readUTFBytes(6), "hello ");
  auto rest = runtime::make<ByteArray>();
  // Without a length, readBytes takes all that is left: 12 bytes less the 6 already read.
  stream->readBytes(rest);
  EXPECT_EQ(rest->toString(), "world!");
  // Running out of data is an EOFError, while using the stream in a way its mode does not allow,
  // or after close, is an IOError 2038.
  EXPECT_EQ(errorOf([&] { stream->readUTFBytes(1); }), "EOFError 2030");
  EXPECT_EQ(errorOf([&] { stream->writeUTFBytes("no"); }), "IOError 2038");
  stream->close();
  EXPECT_EQ(errorOf([&] { stream->readUTFBytes(1); }), "IOError 2038");
}

TEST_F(FileStreamTest, WriteModeDropsOldContentUpdateKeepsIt) {
  writeFile(storageDir / "f.txt", "0123456789");
  stream->open(stored("f.txt"), FileMode::UPDATE);
  // Reading and writing share one position. Writing "ab" at 2 moves it to 4, so the next read
  // yields "45" and the bytes around the change survive.
  stream->setPosition(2);
  stream->writeUTFBytes("ab");
  EXPECT_EQ(stream->readUTFBytes(2), "45");
  stream->close();
  EXPECT_EQ(readFile(storageDir / "f.txt"), "01ab456789");

  stream->open(stored("f.txt"), FileMode::WRITE);
  stream->writeUTFBytes("z");
  stream->close();
  EXPECT_EQ(readFile(storageDir / "f.txt"), "z");
}

// Each failed open must raise its own error: a missing file, an unknown mode string, a null file,
// and a parent that is a plain file. The last write shows that a failed open leaves the stream
// closed.
TEST_F(FileStreamTest, SyncErrors) {
  EXPECT_EQ(errorOf([&] { stream->open(stored("missing.txt"), FileMode::READ); }), "IOError 3003");
  EXPECT_EQ(errorOf([&] { stream->open(stored("x"), "readwrite"); }), "ArgumentError 2008");
  EXPECT_EQ(errorOf([&] { stream->open(nullptr, FileMode::READ); }), "TypeError 2007");
  writeFile(storageDir / "blocker", "file, not folder");
  EXPECT_EQ(errorOf([&] { stream->open(stored("blocker/x.txt"), FileMode::WRITE); }),
            "IOError 2038");
  EXPECT_EQ(errorOf([&] { stream->writeUTFBytes("x"); }), "IOError 2038");
}

// The link sits inside the storage folder but points out of it. Every mode is refused, and
// openAsync raises the error directly instead of sending an ioError event.
TEST_F(FileStreamTest, NeitherReadsNorWritesThroughALinkThatLeadsOut) {
  writeFile(root / "outside" / "secret.txt", "secret");
  std::filesystem::create_directories(storageDir);
  std::filesystem::create_directory_symlink(root / "outside", storageDir / "out");
  for (const char* mode : {FileMode::READ, FileMode::WRITE, FileMode::APPEND, FileMode::UPDATE}) {
    EXPECT_EQ(errorOf([&] { stream->open(stored("out/secret.txt"), mode); }), "SecurityError 3001")
        << mode;
    EXPECT_EQ(errorOf([&] { stream->openAsync(stored("out/new.txt"), mode); }),
              "SecurityError 3001")
        << mode;
  }
  // Gives any work that was queued despite the error a chance to run, so the checks below would
  // notice it.
  app.runFrames(2);
  EXPECT_EQ(readFile(root / "outside" / "secret.txt"), "secret");
  EXPECT_FALSE(std::filesystem::exists(root / "outside" / "new.txt"));
}

// The downloader's pattern: open for writing, write everything, close once nothing is pending.
TEST_F(FileStreamTest, AsyncWriteCreatesFoldersAndReportsThroughTheLoop) {
  bool closed = false;
  log.listen(*stream, {"outputProgress", "close", "ioError", "complete"},
             [&](platform::events::Event& e) {
               auto* p = dynamic_cast<platform::fs::OutputProgressEvent*>(&e);
               // Closing from inside the listener is the case under test: the stream must accept
               // it while it is still sending the progress event.
               if (p && p->bytesPending() == 0) stream->close();
               if (e.type() == "close") closed = true;
             });
  stream->openAsync(stored("dwn/webcontent.xml"), FileMode::WRITE);
  stream->writeBytes(bytes("<root>"));
  stream->writeUTFBytes("</root>");
  EXPECT_TRUE(log.entries.empty());  // nothing inside the calls
  EXPECT_FALSE(std::filesystem::exists(storageDir / "dwn"));

  app.runFrames(1);
  // The writes are 6 and 7 bytes, and one event follows each of them: 7 bytes are still pending
  // after the first, none after the second. The listener then closes the stream, which brings
  // close within the same frame.
  EXPECT_EQ(log.take(),
            (std::vector<std::string>{"outputProgress 7", "outputProgress 0", "close"}));
  EXPECT_TRUE(closed);
  EXPECT_EQ(readFile(storageDir / "dwn/webcontent.xml"), "<root></root>");
}

// A listener that waits for zero pending bytes would hang if an empty write sent no event. The
// file is created as well, although it has no content.
TEST_F(FileStreamTest, AsyncEmptyWriteStillReportsProgress) {
  log.listen(*stream, {"outputProgress", "close"});
  stream->openAsync(stored("empty.bin"), FileMode::WRITE);
  stream->writeBytes(runtime::make<ByteArray>());
  stream->close();
  app.runFrames(1);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"outputProgress 0", "close"}));
  EXPECT_TRUE(std::filesystem::exists(storageDir / "empty.bin"));
}

TEST_F(FileStreamTest, AsyncReadDeliversContentThenComplete) {
  writeFile(appDir / "stages.xml", "<stages/>");
  log.listen(*stream, {"progress", "complete", "ioError"}, [&](platform::events::Event& e) {
    if (e.type() == "complete") {
      // By the time complete is sent, the whole content must be readable without a further frame.
      EXPECT_EQ(stream->readUTFBytes(stream->bytesAvailable()), "<stages/>");
    }
  });
  stream->openAsync(File::applicationDirectory()->resolvePath("stages.xml"), FileMode::READ);
  // Nothing is loaded during openAsync, so a read at this point would find no data.
  EXPECT_EQ(stream->bytesAvailable(), 0u);
  app.runFrames(1);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"progress 9/9", "complete"}));
}

TEST_F(FileStreamTest, AsyncFailuresArriveAsIoErrorEvents) {
  log.listen(*stream, {"progress", "complete", "ioError", "outputProgress", "close"});
  stream->openAsync(stored("missing.txt"), FileMode::READ);
  app.runFrames(1);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"ioError 3003"}));

  writeFile(storageDir / "blocker", "");
  // The parent is a plain file, so no folder can be made for x.txt. The queued write and close are
  // dropped with the failed open: one ioError arrives, with neither progress nor close after it.
  stream->openAsync(stored("blocker/x.txt"), FileMode::WRITE);
  stream->writeUTFBytes("lost");
  stream->close();
  app.runFrames(2);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"ioError 2038"}));
}

// An error raised in a listener goes to the application's uncaught error listeners, which the
// fixture collects, and must not stop the stream from finishing its queue.
TEST_F(FileStreamTest, AListenerErrorIsReportedAndLaterEventsStillCome) {
  log.listen(*stream, {"close"});
  stream->addEventListener("outputProgress", runtime::fn([](platform::events::Event*) {
                             runtime::raise<runtime::Error>("listener broke");
                           }));
  stream->openAsync(stored("a.txt"), FileMode::WRITE);
  stream->writeUTFBytes("a");
  stream->close();
  app.runFrames(1);
  EXPECT_EQ(uncaught, (std::vector<std::string>{"Error: listener broke"}));
  EXPECT_EQ(log.take(), (std::vector<std::string>{"close"}));
}

}  // namespace
