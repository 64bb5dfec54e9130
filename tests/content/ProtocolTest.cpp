/*
 * Checks the messages that modules and their host exchange, first as plain event objects and then
 * on a display tree. The event tests pin type strings, flags and payloads, including what a clone
 * carries over. The tree test puts one ContentRoot inside another below a player container and
 * listens on the player, so a message sent by the inner root has to bubble through the outer one
 * to be heard.
 */
#include <set>

#include "ContentTestSupport.h"
#include "content/lib/ContentRoot.h"
#include "content/lib/DorvanEvent.h"
#include "content/lib/cInterface.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/loader/HostEvent.h"

namespace contenttest {
namespace {

using moa::content::cInterface;
using moa::content::ContentRoot;
using moa::content::DorvanEvent;

TEST(ProtocolTest, DorvanEventTypesAndValue) {
  std::set<std::string> types(std::begin(DorvanEvent::kTypes), std::end(DorvanEvent::kTypes));
  // The set drops duplicates, so 21 also means that no two types share a string.
  EXPECT_EQ(types.size(), 21u);
  EXPECT_STREQ(DorvanEvent::NETWORK_DISCONNECTED, "netword_disconnected");
  EXPECT_STREQ(DorvanEvent::REMOVE_EVENTLISTENER, "remove_event_listener");
  DorvanEvent plain(DorvanEvent::MESSAGE_DIMM_TODAY);
  EXPECT_FALSE(plain.bubbles());
  EXPECT_FALSE(plain.cancelable());
  EXPECT_TRUE(plain.getSendingValue().isNull());
  DorvanEvent sent(DorvanEvent::FILE_LOAD, Value("a.png"), true, true);
  DorvanEvent copy = sent.clone();
  EXPECT_EQ(copy.type(), "file_load");
  EXPECT_EQ(copy.getSendingValue().text(), "a.png");
  EXPECT_TRUE(copy.bubbles());
  EXPECT_TRUE(copy.cancelable());
  EXPECT_EQ(copy.toString(),
            "[DorvanEvent type=\"file_load\" sendingValue=a.png bubbles=true cancelable=true]");
}

TEST(ProtocolTest, TheModulesEventIsReadByTheHostThroughItsBase) {
  cInterface close(cInterface::_if_CLOSE_CONTENT, cInterface::makeParam("05#01#"));
  EXPECT_TRUE(close.bubbles());
  EXPECT_FALSE(close.cancelable());
  // Seen through the base type, the event gives the host no hint of cInterface; paramOf must find
  // the parameter from an Event alone.
  const Event& seen = close;
  auto param = HostEvent::paramOf(seen);
  ASSERT_TRUE(param);
  EXPECT_EQ(param->get("data").text(), "05#01#");
  cInterface empty(cInterface::_if_BACK_CONTENT, nullptr);
  EXPECT_EQ(HostEvent::paramOf(empty), nullptr);
  EXPECT_STREQ(cInterface::_if_LAUNCH_CONTENT, HostEvent::kLaunchContent);
}

class ContentRootTest : public StageTest {};

TEST_F(ContentRootTest, AChildsCloseBubblesToTheRootsHost) {
  std::string error;
  auto data = SymbolLibrary::parse(R"({"name": "r", "symbols": {"root": {}}})", "r.json", ".", &error);
  ASSERT_TRUE(data) << error;
  auto lib = Library::fromData(data);
  lib->attachClass("root", [](const ClipInit& init) -> ClipPtr {
    return std::make_shared<ContentRoot>(init, ModuleContext{});
  });
  auto hub = std::dynamic_pointer_cast<ContentRoot>(lib->createClip("root"));
  auto menu = std::dynamic_pointer_cast<ContentRoot>(lib->createClip("root"));
  ASSERT_TRUE(hub && menu);
  EXPECT_TRUE(hub->declaresMain());
  EXPECT_EQ(menu->hostMain(), menu);  // until the host writes main
  EXPECT_EQ(menu->mainStage(), nullptr);
  auto player = std::make_shared<Container>();
  stage->addChild(player);
  player->addChild(hub);
  hub->addChild(menu);
  // Before this call the menu counts as its own main and reports no stage; afterwards both answers
  // lead to the hub.
  menu->setMain(hub);
  EXPECT_EQ(menu->hostMain(), hub);
  EXPECT_EQ(menu->mainStage(), stage.get());

  std::vector<std::string> heard;
  // A close without an argument carries no parameter, which is recorded as "null" to tell it from
  // an empty text.
  player->on(HostEvent::kCloseContent, [&](Event& e) {
    heard.push_back(HostEvent::paramOf(e) ? HostEvent::paramOf(e)->get("data").text() : "null");
  });
  player->on(HostEvent::kLaunchContent, [&](Event&) { heard.push_back("launch"); });
  menu->sendClose();
  menu->sendClose("13#02#");
  hub->sendLaunch();
  EXPECT_EQ(heard, (std::vector<std::string>{"null", "13#02#", "launch"}));
}

}  // namespace
}  // namespace contenttest
