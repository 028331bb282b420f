#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <functional>

class UserDefaults;

// The store's rating prompt: a small in-app prompt that asks the user to rate the
// app. A request may or may not show it: the prompt appears at most
// maxPromptsPerYear times in any 365 days, counted in a record kept in the user
// defaults, so that asking after every install never nags. Once the user has rated,
// no prompt shows again for the same version of the app.
class StoreReview : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool promptVisible READ isPromptVisible NOTIFY promptChanged)
    Q_PROPERTY(QWindow *promptWindow READ promptWindow NOTIFY promptChanged)
public:
    static constexpr int maxPromptsPerYear = 3;
    static constexpr qint64 recordDays = 365;
    static inline const QString recordKey = QStringLiteral("scriva.storeReview.promptTimes");
    // The application version the user last rated.
    static inline const QString ratedVersionKey = QStringLiteral("scriva.storeReview.ratedVersion");

    explicit StoreReview(UserDefaults *userDefaults, QObject *parent = nullptr);

    // Asks for the prompt in the given window; whether it shows is decided here.
    virtual void requestReview(QWindow *scene);

    [[nodiscard]] bool isPromptVisible() const { return m_promptWindow != nullptr; }
    [[nodiscard]] QWindow *promptWindow() const { return m_promptWindow; }
    // Closes the prompt (the user rated or declined).
    Q_INVOKABLE void dismissPrompt();
    // The user rated in the prompt: records it for this version and closes the prompt.
    Q_INVOKABLE void submitRating(int stars);
    // Whether the user has rated this version (QCoreApplication::applicationVersion()).
    [[nodiscard]] bool hasRatedThisVersion() const;

    // The times at which the prompt was shown within the last 365 days, oldest first.
    [[nodiscard]] QList<QDateTime> recentPromptTimes() const;
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

Q_SIGNALS:
    void promptChanged();

private:
    UserDefaults *m_userDefaults;
    QPointer<QWindow> m_promptWindow;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTimeUtc(); };
};
