/*
 * Holds the profile as plain strings and one nested object.
 */
#pragma once
#include <memory>
#include <string>

#include "FB/Model/FacebookAgeRange.h"
#include "lib/net/JsonObject.h"

// The player's Graph profile ("/me").
class FacebookInfo : public JsonObject {
  public:
    std::string id;
    std::string name;
    std::string gender;
    std::string email;
    // Exists before any input, so a fresh profile has an age range with min 0.
    std::shared_ptr<FacebookAgeRange> age_range = std::make_shared<FacebookAgeRange>();

    explicit FacebookInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
