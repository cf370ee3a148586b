#pragma once
// The maker's addresses, defined once: the about box shows them, the board's title and the
// help menu use the web address.

namespace pelmar {

inline constexpr const char *WebAddress = "www.pelmar.example";
inline constexpr const char *MailAddress = "info@pelmar.example";

} // namespace pelmar
