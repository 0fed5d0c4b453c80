#pragma once
#include <optional>
#include <string>

#include "lib/net/JsonObject.h"

// The "paging" of a Graph friend page: the addresses of the pages around it.
class FacebookPaging : public JsonObject {
  public:
    std::optional<std::string> next;
    std::optional<std::string> previous;

    explicit FacebookPaging(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
