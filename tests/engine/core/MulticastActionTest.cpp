// A multicast action calls its handlers in the order they were added; one added by a handler
// while the action runs waits for the next invocation.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/MulticastAction.h"

namespace {

TEST(MulticastAction, CallsHandlersInOrderAndOneAddedMeanwhileFromTheNextTime) {
    std::string calls;
    engine::MulticastAction action([&] { calls += "a"; });
    action.add({});  // an empty handler is no handler
    action.add([&] {
        calls += "b";
        action.add([&] { calls += "c"; });
    });
    action.invoke();
    EXPECT_EQ(calls, "ab");
    calls.clear();
    action.invoke();
    EXPECT_EQ(calls, "abc");
    EXPECT_EQ(action.size(), 4u);
}

}  // namespace
