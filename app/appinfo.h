#pragma once

// Who the application is and where its makers are reached. A distributor who ships
// Scriva under another name or store changes these lines and nothing else.
namespace AppInfo {

// The application's identifier: its desktop file's name, AppStream id and icon name.
inline constexpr char applicationId[] = "app.scriva.Scriva";
// The store's page of the application (https, no query).
inline constexpr char storeUrl[] = "https://store.scriva.app/app/scriva";
// The one recipient of the feedback mail.
inline constexpr char supportAddress[] = "support@scriva.app";

} // namespace AppInfo
