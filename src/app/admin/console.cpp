#include "app/admin/console.h"

#include "setup/setup_error.h"

#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace orbelin::admin {

namespace {

/// While it lives, the terminal shows nothing of what is typed but the end of the line.
class HiddenInput {
public:
    HiddenInput()
    {
        tcgetattr(STDIN_FILENO, &m_normal);
        termios hidden = m_normal;
        hidden.c_lflag = (hidden.c_lflag & ~ECHO) | ECHONL;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    HiddenInput(const HiddenInput&) = delete;
    ~HiddenInput() { tcsetattr(STDIN_FILENO, TCSANOW, &m_normal); }

private:
    termios m_normal{};
};

QString readLine()
{
    std::string line;
    std::getline(std::cin, line);
    return QString::fromStdString(line).trimmed();
}

QString askTwice(const QString& what)
{
    const HiddenInput hidden;
    std::cerr << "Type " << what.toStdString() << ": ";
    QString secret = readLine();
    std::cerr << "Once more: ";
    if (readLine() != secret)
        throw SetupError("The two differ.");
    return secret;
}

} // namespace

void say(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

QString readSecret(const QString& what)
{
    QString secret = isatty(STDIN_FILENO) ? askTwice(what) : readLine();
    if (secret.isEmpty())
        throw SetupError("Expected " + what + " on standard input, but got nothing.");
    return secret;
}

} // namespace orbelin::admin
