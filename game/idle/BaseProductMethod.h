#pragma once
// Which price of a base product another product starts from.
namespace IdleFramework {

enum class BaseProductMethod { BasePrice = 100, CurrentPrice = 200 };

}  // namespace IdleFramework
