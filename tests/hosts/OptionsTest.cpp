// The command line: every flag is accepted and shown in --help; an unknown flag is named as unknown.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/common/Options.h"

using namespace moa::host;

namespace {

Options parse(std::vector<const char*> args) {
  args.insert(args.begin(), "moa");
  return parseOptions(static_cast<int>(args.size()), args.data());
}

std::string errorOf(std::vector<const char*> args) {
  try {
    parse(std::move(args));
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "(accepted)";
}

}  // namespace

TEST(Options, EveryFlagIsAcceptedAndInTheHelp) {
  struct Flag {
    const char* name;
    const char* value;  // null: the flag takes none
  };
  const Flag flags[] = {{"--size", "800x600"},
                        {"--fullscreen", nullptr},
                        {"--dpi", "160"},
                        {"--log", "debug"},
                        {"--assets", "a"},
                        {"--data-dir", "d"},
                        {"--seed", "42"},
                        {"--renderer", "software"},
                        {"--headless", nullptr},
                        {"--stream-host", "http://127.0.0.1:8080"},
                        {"--web-host", "web.example.org"},
                        {"--resource-host", "https://res.example.org"},
                        {"--help", nullptr}};
  const std::string help = usage();
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.name);
    EXPECT_NE(help.find(f.name), std::string::npos) << help;
    std::vector<const char*> args{f.name};
    if (f.value) args.push_back(f.value);
    EXPECT_NO_THROW(parse(args));
  }
  EXPECT_NE(help.find("--script"), std::string::npos);
  EXPECT_NO_THROW(parse({"--headless", "--script", "s.txt"}));
  Options hosts = parse({"--web-host", "w.example.org", "--resource-host=r.example.org"});
  EXPECT_EQ(hosts.extra,
            (std::vector<std::string>{"--web-host", "w.example.org", "--resource-host", "r.example.org"}));
}

TEST(Options, AnUnknownFlagIsNamedAsUnknown) {
  struct Case {
    std::vector<const char*> args;
    const char* flag;
  };
  const Case cases[] = {{{"--bogus"}, "--bogus"},
                        {{"--bogus", "value"}, "--bogus"},
                        {{"--size", "800x600", "--fulscreen"}, "--fulscreen"},
                        {{"--bogus=1"}, "--bogus"},
                        {{"-x"}, "-x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    std::string error = errorOf(c.args);
    EXPECT_EQ(error, std::string("unknown flag \"") + c.flag + "\"");
  }
  EXPECT_EQ(parse({"--seed", "42"}).seed, 42ull);
  EXPECT_EQ(errorOf({"--seed", "-1"}), "--seed wants a whole number, got \"-1\"");
  EXPECT_EQ(errorOf({"--seed=x"}), "--seed wants a whole number, got \"x\"");
  EXPECT_EQ(parse({}).renderer, Options::Renderer::Auto);
  EXPECT_EQ(parse({"--renderer", "software"}).renderer, Options::Renderer::Software);
  EXPECT_EQ(parse({"--renderer=accelerated"}).renderer, Options::Renderer::Accelerated);
  EXPECT_EQ(errorOf({"--renderer", "gpu"}), "--renderer wants auto, software or accelerated, got \"gpu\"");
  // A known flag without its value still says so.
  EXPECT_EQ(errorOf({"--stream-host"}), "--stream-host needs a value");
}
