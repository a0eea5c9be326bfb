#pragma once
// The end-tidal and inspired CO2 numerics' text of an item in 0.01 % of the gas, in the chosen
// unit: 1 mmHg ("#0.0"), 2 kPa ("#0.00"), any other percent ("#0.00"). absPress is the ambient
// pressure in 0.1 mmHg. An item that has not arrived (below 0) reads "---".
#include <QString>
#include <cstdint>

QString CapnoValueText(int value, int unitsIndex, std::int32_t absPress);
