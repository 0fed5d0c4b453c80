/*
 * Holds a page of friends as one list with two nested objects.
 */
#pragma once
#include <memory>
#include <vector>

#include "FB/Model/FacebookFriend.h"
#include "FB/Model/FacebookPaging.h"
#include "FB/Model/FacebookSummary.h"
#include "lib/net/JsonObject.h"

// One Graph "/me/friends" page.
class FacebookFriends : public JsonObject {
  public:
    std::vector<std::shared_ptr<FacebookFriend>> data;
    // Created up front, like paging, so the pointer is already set when the constructor's body
    // reads the JSON.
    std::shared_ptr<FacebookSummary> summary = std::make_shared<FacebookSummary>();
    std::shared_ptr<FacebookPaging> paging = std::make_shared<FacebookPaging>();

    explicit FacebookFriends(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
