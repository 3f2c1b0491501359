#pragma once
// How the calculation core talks to the user. The core has no windows: every
// message box and list window of the model goes through this interface. The
// GUI shows them as dialogs, the command-line tool prints them, tests record
// them and check the texts.
#include <string>
#include <vector>

/// The kind of a message, which chooses the dialog's icon and caption.
enum class MessageKind
{
    Information,
    Warning,
    Error
};

/// Receiver of the core's messages.
class Reporter
{
public:
    virtual ~Reporter() = default;

    /// A single message (a message box).
    virtual void showMessage(MessageKind kind, const std::string& text) = 0;

    /// A modal list window titled `title`, showing `heading` above `items`.
    virtual void showList(const std::string& title, const std::string& heading,
                          const std::vector<std::string>& items) = 0;
};

/// Keeps every message and list; used by tests and as the context's default.
class RecordingReporter : public Reporter
{
public:
    struct Message
    {
        MessageKind kind;
        std::string text;
    };
    struct List
    {
        std::string title;
        std::string heading;
        std::vector<std::string> items;
    };

    void showMessage(MessageKind kind, const std::string& text) override { messages.push_back({kind, text}); }
    void showList(const std::string& title, const std::string& heading,
                  const std::vector<std::string>& items) override
    {
        lists.push_back({title, heading, items});
    }
    void clear()
    {
        messages.clear();
        lists.clear();
    }

    std::vector<Message> messages;
    std::vector<List> lists;
};
