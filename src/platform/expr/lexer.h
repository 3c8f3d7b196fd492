#pragma once

#include "platform/values/value.h"

namespace orbelin::expr {

struct Token {
    enum Kind { End, Constant, Name, Symbol };

    Kind kind = End;
    int position = 0;
    /// A name in small letters, or a symbol; the logical words are the symbols "and", "or" and "not".
    QString text = {};
    Value value = {};
};

/// Cuts an expression's text into tokens. Throws Error.
class Lexer {
public:
    explicit Lexer(QString text) : m_text(std::move(text)) {}

    Token next();

private:
    QChar peek(qsizetype ahead = 0) const;
    bool skip(QStringView word);
    Token constant(Value value) const;
    Token number();
    Token quotedText();
    Token date();
    Token word();
    Token symbol();
    [[noreturn]] void fail(const QString& reason) const;

    QString m_text;
    qsizetype m_next = 0;
    int m_position = 0;
};

} // namespace orbelin::expr
