#pragma once
#include <string>

// Amounts as text: short unit texts in either language, or thousands separators.
class CoinValueTransfer {
  public:
    CoinValueTransfer() = delete;

    // 999, 1.5K, 1M, 1.234B: the quotient keeps every decimal it has.
    static std::string fnCoinValueTransferUnit(double value);
    // 9999, 1萬, 1億.
    static std::string fnCoinValueTransferUnitTW(double value);
    // 1,234,567 (the sign stays in front).
    static std::string fnCoinValueTransferTS(double value);

    // The decimal text with the digits before the point grouped in thousands.
    static std::string fnGroupThousands(const std::string& decimalText);
};
