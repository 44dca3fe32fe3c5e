// Typed definition values, written and read in order, and their listing notation.
#include "TDefinitionStream.h"

#include <limits>

#include "NumberFormat.h"
#include "TableErrors.h"

// Each Write appends one tagged value. A reader must ask for the values in the same order and with
// the same kinds.
void TDefinitionWriter::WriteInteger(std::int32_t value) {
    TDefinitionValue v;
    v.kind = TDefinitionValue::Kind::Integer;
    v.integer = value;
    m_values.push_back(v);
}

void TDefinitionWriter::WriteString(const QString& value) {
    TDefinitionValue v;
    v.kind = TDefinitionValue::Kind::Text;
    v.text = value;
    m_values.push_back(v);
}

void TDefinitionWriter::WriteBoolean(bool value) {
    TDefinitionValue v;
    v.kind = TDefinitionValue::Kind::Boolean;
    v.boolean = value;
    m_values.push_back(v);
}

void TDefinitionWriter::WriteFloat(long double value) {
    TDefinitionValue v;
    v.kind = TDefinitionValue::Kind::Extended;
    v.extended = value;
    m_values.push_back(v);
}

void TDefinitionWriter::WriteListBegin() {
    TDefinitionValue v;
    v.kind = TDefinitionValue::Kind::ListBegin;
    m_values.push_back(v);
}

void TDefinitionWriter::WriteListEnd() {
    TDefinitionValue v;
    v.kind = TDefinitionValue::Kind::ListEnd;
    m_values.push_back(v);
}

void TDefinitionWriter::WriteStrings(const QStringList& values) {
    WriteListBegin();
    for (const QString& s : values) {
        WriteString(s);
    }
    WriteListEnd();
}

QString TDefinitionWriter::ToText() const {
    QString out;
    // after_open suppresses the blank at the start and after "(", and no blank is put before ")".
    // For example, ListBegin, Text a, Integer 1, ListEnd gives "('a' 1)".
    bool after_open = true;
    for (const TDefinitionValue& v : m_values) {
        if (!after_open && v.kind != TDefinitionValue::Kind::ListEnd) {
            out += u' ';
        }
        after_open = false;
        switch (v.kind) {
            case TDefinitionValue::Kind::Integer:
                out += QString::number(v.integer);
                break;
            case TDefinitionValue::Kind::Text: {
                QString quoted = v.text;
                // A quote inside a text is doubled, so It's is written as 'It''s'. FromText undoes
                // this.
                quoted.replace(u'\'', QStringLiteral("''"));
                out += u'\'' + quoted + u'\'';
                break;
            }
            case TDefinitionValue::Kind::Boolean:
                out += v.boolean ? QStringLiteral("True") : QStringLiteral("False");
                break;
            case TDefinitionValue::Kind::Extended: {
                QString number = FormatGeneral(v.extended, 18);
                // A real that prints like an integer gets ".0", so 2 is written as "2.0". Without
                // it FromText would read the value back as an Integer.
                if (!number.contains(u'.') && !number.contains(u'E')) {
                    number += QStringLiteral(".0");
                }
                out += number;
                break;
            }
            case TDefinitionValue::Kind::ListBegin:
                out += u'(';
                after_open = true;
                break;
            case TDefinitionValue::Kind::ListEnd:
                out += u')';
                break;
        }
    }
    return out;
}

TDefinitionReader::TDefinitionReader(std::vector<TDefinitionValue> values)
    : m_values(std::move(values)) {}

TDefinitionReader TDefinitionReader::FromText(const QString& text) {
    std::vector<TDefinitionValue> values;
    int i = 0;
    const int n = static_cast<int>(text.size());
    // The reported position is 1-based. For "not a value", i is still the start of the word. For
    // an unterminated text, i has reached the end of the input.
    auto fail = [&i](const char* what) {
        throw ETableError(QStringLiteral("Invalid definition text at character %1: %2")
                              .arg(i + 1)
                              .arg(QLatin1String(what)));
    };
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        TDefinitionValue v;
        if (c == u'(') {
            v.kind = TDefinitionValue::Kind::ListBegin;
            ++i;
        } else if (c == u')') {
            v.kind = TDefinitionValue::Kind::ListEnd;
            ++i;
        } else if (c == u'\'') {
            v.kind = TDefinitionValue::Kind::Text;
            ++i;
            for (;;) {
                if (i >= n) {
                    fail("unterminated text");
                }
                if (text[i] == u'\'') {
                    // Two quotes in a row stand for one quote and the text goes on. A single quote
                    // ends the text.
                    if (i + 1 < n && text[i + 1] == u'\'') {
                        v.text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v.text += text[i++];
            }
        } else {
            int end = i;
            // A bare word ends at a blank, a bracket or a quote, so "1(" yields Integer 1 followed
            // by ListBegin.
            while (end < n && !text[end].isSpace() && text[end] != u'(' && text[end] != u')' &&
                   text[end] != u'\'') {
                ++end;
            }
            const QString word = text.mid(i, end - i);
            // Only the exact words True and False are Booleans. "true" goes on to the number tests
            // and fails as not a value.
            if (word == u"True" || word == u"False") {
                v.kind = TDefinitionValue::Kind::Boolean;
                v.boolean = word == u"True";
            } else {
                bool ok = false;
                const qlonglong integer = word.toLongLong(&ok);
                // Whole numbers in the int32 range become Integer. A number such as 3000000000, or
                // one such as "2.0", falls through to ParseDecimal and becomes Extended.
                if (ok && integer >= std::numeric_limits<std::int32_t>::min() &&
                    integer <= std::numeric_limits<std::int32_t>::max()) {
                    v.kind = TDefinitionValue::Kind::Integer;
                    v.integer = integer;
                } else if (ParseDecimal(word, u'.', v.extended) == ParseResult::Ok) {
                    v.kind = TDefinitionValue::Kind::Extended;
                } else {
                    fail("not a value");
                }
            }
            i = end;
        }
        values.push_back(v);
    }
    return TDefinitionReader(std::move(values));
}

const TDefinitionValue& TDefinitionReader::Next(TDefinitionValue::Kind kind, const char* expected) {
    if (AtEnd()) {
        throw ETableError(QStringLiteral("End of definition reached where %1 was expected")
                              .arg(QLatin1String(expected)));
    }
    const TDefinitionValue& v = m_values[m_position];
    // On a kind mismatch the position does not advance, so the offending value is still the next
    // one.
    if (v.kind != kind) {
        throw ETableError(
            QStringLiteral("Invalid property value: %1 expected").arg(QLatin1String(expected)));
    }
    ++m_position;
    return v;
}

std::int32_t TDefinitionReader::ReadInteger() {
    return static_cast<std::int32_t>(Next(TDefinitionValue::Kind::Integer, "an integer").integer);
}

QString TDefinitionReader::ReadString() {
    return Next(TDefinitionValue::Kind::Text, "a text").text;
}

bool TDefinitionReader::ReadBoolean() {
    return Next(TDefinitionValue::Kind::Boolean, "a Boolean").boolean;
}

long double TDefinitionReader::ReadFloat() {
    // The reader peeks first: an Integer is converted to a real. Any other kind goes to Next,
    // which reports that a real was expected.
    if (!AtEnd() && m_values[m_position].kind == TDefinitionValue::Kind::Integer) {
        return static_cast<long double>(ReadInteger());
    }
    return Next(TDefinitionValue::Kind::Extended, "a real").extended;
}

void TDefinitionReader::ReadListBegin() {
    Next(TDefinitionValue::Kind::ListBegin, "a list");
}

void TDefinitionReader::ReadListEnd() {
    Next(TDefinitionValue::Kind::ListEnd, "the end of a list");
}

bool TDefinitionReader::EndOfList() const {
    // The end of the stream inside a list counts as its end, so that a truncated list is reported
    // by ReadListEnd rather than read past.
    return AtEnd() || m_values[m_position].kind == TDefinitionValue::Kind::ListEnd;
}

QStringList TDefinitionReader::ReadStrings() {
    QStringList out;
    ReadListBegin();
    // A non-text item inside the list raises from ReadString. A stream that ends before ")" stops
    // the loop, and ReadListEnd then raises.
    while (!EndOfList()) {
        out << ReadString();
    }
    ReadListEnd();
    return out;
}
