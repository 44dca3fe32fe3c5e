// The typed value stream in which a table's column list (its `Col` property) is written and read:
// integers, texts, Booleans, extended reals and bracketed lists. The stream also has a text form,
// the notation of the table listings: texts in single quotes (a quote doubled inside), lists in
// parentheses, Booleans as True and False, reals always with a decimal point or an exponent.
// Example: 1 ('From Node No. (Start)') True False 0 0 2147483600
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct TDefinitionValue {
    enum class Kind { Integer, Text, Boolean, Extended, ListBegin, ListEnd };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    long double extended = 0;
    bool boolean = false;
    QString text;
};

class TDefinitionWriter {
  public:
    void WriteInteger(std::int32_t value);
    void WriteString(const QString& value);
    void WriteBoolean(bool value);
    void WriteFloat(long double value);
    void WriteListBegin();
    void WriteListEnd();
    // A list of texts, a convenience for header lines and choice items.
    void WriteStrings(const QStringList& values);

    const std::vector<TDefinitionValue>& Values() const { return m_values; }
    // The stream in the listing notation, values separated by one blank.
    QString ToText() const;

  private:
    std::vector<TDefinitionValue> m_values;
};

// Reads values in order; a value of another kind than asked for, or the end of the stream, raises
// ETableError naming what was expected.
class TDefinitionReader {
  public:
    explicit TDefinitionReader(std::vector<TDefinitionValue> values);
    // Parses the listing notation; malformed text raises ETableError.
    static TDefinitionReader FromText(const QString& text);

    std::int32_t ReadInteger();
    QString ReadString();
    bool ReadBoolean();
    // An integer value is also accepted where a real is expected.
    long double ReadFloat();
    void ReadListBegin();
    void ReadListEnd();
    // True when the next value closes the current list.
    bool EndOfList() const;
    QStringList ReadStrings();
    bool AtEnd() const { return m_position >= m_values.size(); }

  private:
    const TDefinitionValue& Next(TDefinitionValue::Kind kind, const char* expected);

    std::vector<TDefinitionValue> m_values;
    std::size_t m_position = 0;
};
