/*
 * Runs a table of addresses through isHttpUrl: the scheme matches in upper case too, something
 * must follow the slashes, and a space or line break refuses the address.
 */
#include <gtest/gtest.h>

#include "platform/core/Url.h"

TEST(Url, OnlyPlainHttpAndHttpsAddressesPass) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://m.example.org/event/trial.do?type=A", true},
      {"HTTP://127.0.0.1:8080/x.png", true},
      {"http://", false},
      {"https:", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/a", false},
      {"https://a.example/with space", false},
      {"https://a.example/\nHost: evil", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::isHttpUrl(c.url), c.ok) << c.url;
}
