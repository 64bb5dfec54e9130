/*
 * Checks how host settings are cleaned, chosen and joined to paths. A value from a flag or the
 * environment must pass the same kind of check that the first test makes directly; a rejected one
 * leaves whatever host was there before. The tests pass in their own arguments and environment
 * lookup, so the real environment plays no part.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/net/Hosts.h"

using namespace platform;

// A bare name gains https, letters become lower case and a lone trailing slash goes, while an
// explicit port stays, even 443. Ports 0 and 65536 sit just outside the valid range of 1 to 65535.
TEST(Hosts, NormalisesOrRejectsValues) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: rejected
  } cases[] = {
      {"stream.example.com", "https://stream.example.com"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"HTTPS://Web.Example.com/", "https://web.example.com"},
      {"https://a-b.c:443", "https://a-b.c:443"},
      {"ftp://example.com", nullptr},
      {"file:///etc/passwd", nullptr},
      {"https://example.com/path", nullptr},
      {"https://example.com?q=1", nullptr},
      {"https://user@example.com", nullptr},
      {"https://example.com:0", nullptr},
      {"https://example.com:65536", nullptr},
      {"https://example.com:80a", nullptr},
      {"https://exa mple.com", nullptr},
      {"https://", nullptr},
      {"", nullptr},
      {"https://.example.com", nullptr},
      {"https://example..com", nullptr},
  };
  for (const Case& c : cases) {
    auto got = normaliseHost(c.in);
    if (c.out) {
      ASSERT_TRUE(got.has_value()) << c.in;
      EXPECT_EQ(*got, c.out) << c.in;
    } else {
      EXPECT_FALSE(got.has_value()) << c.in << " gave " << got.value_or("");
    }
  }
}

TEST(Hosts, FlagsWinOverEnvironmentAndBadValuesKeepThePrevious) {
  std::map<std::string, std::string> env = {{"MOA_STREAM_HOST", "http://10.0.0.1:1935"},
                                            {"MOA_WEB_HOST", "web.example.org"},
                                            {"MOA_RESOURCE_HOST", "gopher://x"}};
  // Returns null for an unset name, as the C function does. The pointers lead into env, which must
  // outlive the parse.
  auto getenv = [&](const char* k) -> const char* {
    auto it = env.find(k);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  std::vector<std::string> args = {"--size",          "800x600",          "--web-host=http://127.0.0.1:9000",
                                   "--resource-host", "https://bad/path", "--headless"};
  Hosts defaults;
  Hosts h = parseHosts(args, getenv);
  EXPECT_EQ(h.stream, "http://10.0.0.1:1935");  // environment
  EXPECT_EQ(h.web, "http://127.0.0.1:9000");    // flag over environment
  EXPECT_EQ(h.resource, defaults.resource);     // both rejected: the default stays
  // The host flags and their values are removed from args, rejected ones too, and the rest keep
  // their order.
  EXPECT_EQ(args, (std::vector<std::string>{"--size", "800x600", "--headless"}));
}

TEST(Hosts, FlagWithoutValueIsDroppedAndJoinBuildsAddresses) {
  std::vector<std::string> args = {"--stream-host"};
  Hosts h = parseHosts(args, [](const char*) -> const char* { return nullptr; });
  EXPECT_EQ(h.stream, Hosts{}.stream);
  EXPECT_TRUE(args.empty());
  // Exactly one slash ends up between host and path, whether both, one or neither side brings it.
  EXPECT_EQ(joinUrl("https://a.b", "/x/y.png"), "https://a.b/x/y.png");
  EXPECT_EQ(joinUrl("https://a.b/", "x"), "https://a.b/x");
}
