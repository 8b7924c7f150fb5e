/*
 * Runs PictureDownload against an HTTP server on the loopback interface and checks what different
 * answers turn into. The fixture registers the routes, Fetch takes one download to its end, and
 * the tests compare the error, the start of its text and whether a texture came back. Limits are
 * passed in per download, so the time cap can be short for the failure table and very long for the
 * cancel test. The last test leaves the network out and hands bytes straight to the decoder.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/TestPictures.h"
#include "engine/net/LoopbackHttpServer.h"
#include "engine/net/PictureDownload.h"

namespace {

using engine::PictureDownload;
using engine::PictureError;
using engine::PictureLimits;
using Answer = LoopbackHttpServer::Answer;

class PictureDownloadTest : public ::testing::Test {
protected:
    // /missing.png is deliberately not registered here: the 404 case rests on the server's answer
    // to an unknown path.
    PictureDownloadTest() {
        server.Route("/good.png", {200, "image/png", TestPng(3, 2)});
        server.Route("/page.html", {200, "text/html", "<html>not a picture</html>"});
        // 5 << 20 is 5242880 bytes, above the 4194304 named in the expected error. The body is no
        // picture either, so getting the size message rather than "Not a picture" shows that the
        // cap is applied before decoding.
        server.Route("/huge.png", {200, "image/png", std::string(5u << 20, 'x')});
        server.Route("/huge-stream.png", {200, "image/png", std::string(5u << 20, 'x'), "", false});
        // Few bytes but a 5000 pixel row, so it passes the byte cap and has to be stopped by the
        // dimension check.
        server.Route("/wide.png", {200, "image/png", TestPng(5000, 1)});
        server.Route("/slow.png", {200, "image/png", "", "", true, true});
        server.Route("/moved.png", {302, "text/plain", "", "/good.png"});
        server.Route("/loop.png", {302, "text/plain", "", "/loop.png"});
    }

    // Result is read only after Wait has returned. The download object dies at the end of this
    // call, so callers work with the returned PictureResult alone.
    engine::PictureResult Fetch(const std::string& url, PictureLimits limits = Limits()) {
        PictureDownload download(url, limits);
        download.Wait();
        return download.Result();
    }
    // The shipped caps, but a short time cap so the slow case ends quickly.
    static PictureLimits Limits() {
        PictureLimits limits;
        limits.timeoutSeconds = 0.4;
        return limits;
    }

    LoopbackHttpServer server;
};

TEST_F(PictureDownloadTest, AGoodPictureArrivesDecodedWithItsTopRowFirst) {
    const engine::PictureResult result = Fetch(server.Url("/good.png"));
    ASSERT_EQ(result.error, PictureError::None) << result.errorText;
    ASSERT_TRUE(result.texture);
    EXPECT_EQ(result.texture->width, 3);
    EXPECT_EQ(result.texture->height, 2);
    // Pixel (2, 1): the second row's last pixel.
    const size_t at = (1 * 3 + 2) * 4;
    // The index is (1 * 3 + 2) * 4 = 20. The expected red and green equal the pixel's x and y, so
    // a flipped or mirrored picture would show other values here.
    EXPECT_EQ(result.texture->rgba[at + 0], 2);
    EXPECT_EQ(result.texture->rgba[at + 1], 1);
    EXPECT_EQ(result.texture->rgba[at + 2], 200);
}

TEST_F(PictureDownloadTest, AFewRedirectsAreFollowed) {
    const engine::PictureResult result = Fetch(server.Url("/moved.png"));
    EXPECT_EQ(result.error, PictureError::None) << result.errorText;
    EXPECT_TRUE(result.texture);
}

struct FailureCase {
    const char* what;
    std::string path;  // on the loopback server, or a whole address when it has a scheme
    PictureError error;
    std::string text;  // the error text starts with this
};

TEST_F(PictureDownloadTest, EveryFailureEndsWithOneErrorAndNoPicture) {
    const std::vector<FailureCase> cases = {
        {"missing", "/missing.png", PictureError::Connection, "HTTP 404"},
        {"a page, not a picture", "/page.html", PictureError::DataProcessing, "Not a picture"},
        {"over the size cap, announced", "/huge.png", PictureError::DataProcessing, "Picture larger than 4194304 bytes"},
        {"over the size cap, streamed", "/huge-stream.png", PictureError::DataProcessing,
         "Picture larger than 4194304 bytes"},
        {"more pixels than a texture may have", "/wide.png", PictureError::DataProcessing, "Picture too large: 5000x1"},
        {"never answers: the time cap ends it", "/slow.png", PictureError::Connection, "Request timeout"},
        {"redirects without end", "/loop.png", PictureError::Connection, "Maximum (3) redirects followed"},
        {"not a web address", "file:///etc/hostname", PictureError::Connection, "Only http and https"},
        {"another scheme", "ftp://127.0.0.1/x.png", PictureError::Connection, "Only http and https"},
    };
    for (const FailureCase& c : cases) {
        // Paths go through the loopback server; entries with "://" are passed on untouched so that
        // their scheme reaches the download's own check.
        const std::string url = c.path.find("://") == std::string::npos ? server.Url(c.path) : c.path;
        const engine::PictureResult result = Fetch(url);
        EXPECT_EQ(result.error, c.error) << c.what << ": " << result.errorText;
        // rfind with position 0 can match only at the start, which makes this a prefix test: it
        // yields 0 on a match and npos otherwise.
        EXPECT_EQ(result.errorText.rfind(c.text, 0), 0u) << c.what << ": " << result.errorText;
        EXPECT_FALSE(result.texture) << c.what;
    }
}

TEST_F(PictureDownloadTest, DroppingARunningDownloadCancelsIt) {
    PictureLimits limits;
    limits.timeoutSeconds = 600.0;  // only the cancel can end it
    auto download = std::make_unique<PictureDownload>(server.Url("/slow.png"), limits);
    // Cannot race with completion, because the route never answers and the time cap is ten minutes
    // away.
    EXPECT_FALSE(download->IsDone());
    download.reset();  // returns once the worker has stopped
}

TEST(PictureDecodeTest, BytesThatAreNoPictureAreRefused) {
    std::string error;
    const std::string png = TestPng(4, 4);
    // Twenty bytes hold the 8-byte PNG signature, the first chunk's length and type, and the
    // width, so the data starts like a PNG but breaks off inside its header.
    const std::vector<uint8_t> truncated(png.begin(), png.begin() + 20);
    EXPECT_FALSE(engine::DecodePicture(truncated, 4096, &error));
    EXPECT_EQ(error.rfind("Not a picture", 0), 0u) << error;
    const std::vector<uint8_t> whole(png.begin(), png.end());
    EXPECT_TRUE(engine::DecodePicture(whole, 4096, &error));
}

}  // namespace
