#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// The user's persistent key-value store. An absent key reads as the caller's
// default. Every text is a key of its own: empty, with slashes or backslashes, any
// Unicode.
//
// Used on the main thread only. Reads come from memory and never touch the disk. A
// write is seen by every read of this store at once, and is written and synced on a
// thread of the store's own, so that no main-thread call ever waits for the disk or
// for another writer's lock. When the write has reached the disk, or failed, `done`
// runs on the main thread with an empty text, or with why it failed; a failed write
// is logged and undone in memory, so that reads agree with what the next start reads.
class UserDefaults : public QObject
{
    Q_OBJECT
public:
    using WriteDone = std::function<void(const QString &error)>;

    // The standard store of the signed-in user.
    explicit UserDefaults(QObject *parent = nullptr);
    // A store in the given file (tests, tools).
    explicit UserDefaults(const QString &filePath, QObject *parent = nullptr);
    // Waits for the writes still under way.
    ~UserDefaults() override;

    [[nodiscard]] bool contains(const QString &key) const;
    [[nodiscard]] bool boolForKey(const QString &key) const;
    [[nodiscard]] double doubleForKey(const QString &key, double fallback = 0.0) const;
    [[nodiscard]] QString stringForKey(const QString &key, const QString &fallback = {}) const;

    void setBool(bool value, const QString &key, WriteDone done = {});
    void setDouble(double value, const QString &key, WriteDone done = {});
    void setString(const QString &value, const QString &key, WriteDone done = {});
    void remove(const QString &key, WriteDone done = {});

    // Blocks until every write made so far has finished (tests, shutdown).
    void waitForWrites();

    [[nodiscard]] QString fileName() const;

    // The settings-file key under which `key` is stored: the key itself when it is
    // not empty and holds no "/" (which the file format reads as a group separator),
    // otherwise a spelled-out form in a group of its own.
    [[nodiscard]] static QString storedKey(const QString &key);

Q_SIGNALS:
    void changed(const QString &key);
    void writeFailed(const QString &key, const QString &reason);

private:
    [[nodiscard]] std::optional<QVariant> value(const QString &key) const;
    void write(const QString &key, std::optional<QVariant> value, WriteDone done);

    struct Private;
    std::unique_ptr<Private> d;
};
