/*
 * Fills a mail composer with the feedback mail. DeviceDetails::current reads the application's
 * identifier and version, the system's name, a translated model label and the UI languages, and
 * messageBody turns them into the HTML body. The one-argument constructor reads the current
 * details; the other takes details as given. Subject, recipient and body are all set before
 * setPrepared is called.
 */
#include "screens/settings/contactviewcontroller.h"

#include "app/appinfo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QSysInfo>

namespace {

std::optional<QString> nonEmpty(const QString &text)
{
    // Absent rather than empty, so that messageBody writes "-" in its place: with no application
    // version set, the line reads "Version : -".
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

DeviceDetails DeviceDetails::current()
{
    DeviceDetails details;
    // The desktop file's name is this platform's application identifier.
    details.bundleIdentifier = nonEmpty(QGuiApplication::desktopFileName());
    details.version = nonEmpty(QCoreApplication::applicationVersion());
    details.systemVersion = QSysInfo::prettyProductName();
    details.localizedModel = qtTrId("device.model");
    details.preferredLanguages = QLocale::system().uiLanguages();
    return details;
}

ContactViewController::ContactViewController(QObject *parent)
    : ContactViewController(DeviceDetails::current(), parent)
{
}

ContactViewController::ContactViewController(const DeviceDetails &details, QObject *parent)
    : MailComposition(parent)
{
    setSubject(QStringLiteral("App Feedback"));
    setToRecipients({QString::fromLatin1(AppInfo::supportAddress)});
    setMessageBody(messageBody(details), true);
    setPrepared();
}

QString ContactViewController::messageBody(const DeviceDetails &details)
{
    const QString dash = QStringLiteral("-");
    // Only the first preferred language is shown; an empty list also gives "-".
    return QStringLiteral("<br /><br /><br /><br /><br />App: ") + details.bundleIdentifier.value_or(dash)
        + QStringLiteral("<br />Version : ") + details.version.value_or(dash)
        + QStringLiteral("<br />OS : ") + details.systemVersion
        + QStringLiteral("<br />Device : ") + details.localizedModel
        + QStringLiteral("<br />Lang : ")
        + (details.preferredLanguages.isEmpty() ? dash : details.preferredLanguages.first());
}
