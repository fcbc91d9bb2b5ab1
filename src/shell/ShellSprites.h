#pragma once

// The sprites of the start-up screens and the plain screens, drawn by code.
namespace ShellSprites {
inline constexpr const char* White = "shell_white";
inline constexpr const char* Button = "shell_button";
inline constexpr const char* BarBack = "shell_bar_back";
inline constexpr const char* BarFill = "shell_bar_fill";
// Our own two logos for the logo scene: the studio's and the company's.
inline constexpr const char* StudioLogo = "logo_studio";
inline constexpr const char* CompanyLogo = "logo_company";
// Registers them once per run (again after the sprite library was cleared).
void Register();
} // namespace ShellSprites
