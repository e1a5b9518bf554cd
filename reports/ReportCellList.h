// The cells of a report's rows, held column by column: for each column of the report's full column
// list the cell texts and the values, at positions 1 to ColumnCount. A row's cells sit at its
// slot, its place in the load, which a sort does not change. A column's texts (and its text
// values) are the characters of one string, so that a report of many rows costs a few blocks of
// storage rather than an object per row or per cell; a text is read out as a string of its own. A column or slot
// outside the store throws LbxError (subscript out of range); more columns than a qint16 counts throw LbxError
// (overflow).
#pragma once

#include "foundation/LbxError.h"
#include "foundation/Variant.h"

#include <QString>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

class ReportCellList
{
public:
    explicit ReportCellList(qint64 columns = 0) { Reset(columns); }

    // Forgets every row and takes this many columns; the vectors keep their room for the next load.
    void Reset(qint64 columns)
    {
        if (columns > std::numeric_limits<qint16>::max())
            throw LbxError(LbxError::Overflow);
        m_columns.resize(size_t(std::max<qint64>(columns, 0)));
        for (Column& column : m_columns) {
            column.texts.Clear();
            column.valueTexts.clear();
            column.valueKinds.clear();
            column.numbers.clear();
            column.wholes.clear();
        }
        m_rowCount = 0;
    }
    void Reserve(qint64 rows)
    {
        for (Column& column : m_columns) {
            column.texts.Reserve(rows);
            column.valueKinds.reserve(size_t(rows));
            column.numbers.reserve(size_t(rows));
        }
    }

    qint16 ColumnCount() const { return qint16(m_columns.size()); }
    qint32 RowCount() const { return m_rowCount; }

    // Appends a row: its cells' values and texts in column order, as many as there are columns.
    // The slot the row's cells take.
    qint32 AppendRow(const std::vector<const Variant*>& values, const std::vector<QString>& texts)
    {
        for (size_t i = 0; i < m_columns.size(); ++i) {
            Column& column = m_columns[i];
            const Variant& value = *values[i];
            column.texts.Append(texts[i]);
            // A text value keeps its characters beside the texts, unless it is the cell text itself;
            // a number, a date or a truth value is kept as its type and its number, and only a
            // value of another kind whole.
            if (value.IsString() && value.Text() == texts[i]) {
                column.valueKinds.push_back(ValueKind::CellText);
                column.numbers.push_back(0);
            } else if (value.IsString() && value.Text().size() <= MaxValueTextLength) {
                // The characters' start and count in one number.
                const QString& text = value.Text();
                const qint64 start = qint64(column.valueTexts.size());
                // Sized for the load only when the first row's value has its own text: a column
                // whose values are mostly their cell texts keeps no room for them.
                AppendCharacters(column.valueTexts, text, m_rowCount == 0 ? column.texts.expectedRows : 0);
                column.valueKinds.push_back(ValueKind::Text);
                column.numbers.push_back(start << ValueTextLengthBits | qint64(text.size()));
            } else if (const std::optional<qint64> number = NumberOf(value)) {
                column.valueKinds.push_back(ValueKind(value.Type()));
                column.numbers.push_back(*number);
            } else {
                column.valueKinds.push_back(ValueKind::Whole);
                column.numbers.push_back(qint64(column.wholes.size()));
                column.wholes.push_back(value);
            }
        }
        return m_rowCount++;
    }

    QString Text(qint64 column, qint32 slot) const { return At(column, slot).texts.At(slot); }
    Variant Value(qint64 column, qint32 slot) const
    {
        const Column& cells = At(column, slot);
        const qint64 number = cells.numbers[size_t(slot)];
        switch (cells.valueKinds[size_t(slot)]) {
        case ValueKind::Text:
            return Variant(QString(reinterpret_cast<const QChar*>(cells.valueTexts.data()) +
                                       (number >> ValueTextLengthBits),
                                   qsizetype(number & MaxValueTextLength)));
        case ValueKind::CellText:
            return Variant(cells.texts.At(slot));
        case ValueKind::Whole:
            return cells.wholes[size_t(number)];
        case ValueKind::Empty:
            return Variant();
        case ValueKind::Null:
            return Variant::Null();
        case ValueKind::Boolean:
            return Variant(number != 0);
        case ValueKind::Integer:
            return Variant(qint16(number));
        case ValueKind::Long:
            return Variant(qint32(number));
        case ValueKind::Single:
            return Variant(float(std::bit_cast<double>(number)));
        case ValueKind::Double:
            return Variant(std::bit_cast<double>(number));
        case ValueKind::Currency:
            return Variant::FromCurrencyUnits(number);
        case ValueKind::Date:
            return Variant::FromDate(std::bit_cast<double>(number));
        }
        return Variant();
    }

private:
    // Characters one after the other. A text is appended with one block copy into room that is
    // not filled first (a vector would fill the room it grows into before the copy), and the room
    // doubles when it runs out. The room is the C library's, grown with realloc, which moves a
    // large block's pages to their new place instead of copying the characters.
    class Characters
    {
    public:
        Characters() = default;
        Characters(Characters&& other) noexcept
            : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
              m_capacity(std::exchange(other.m_capacity, 0))
        {
        }
        Characters& operator=(Characters&& other) noexcept
        {
            std::swap(m_data, other.m_data);
            std::swap(m_size, other.m_size);
            std::swap(m_capacity, other.m_capacity);
            return *this;
        }
        Characters(const Characters&) = delete;
        Characters& operator=(const Characters&) = delete;
        ~Characters() { std::free(m_data); }

        void clear() { m_size = 0; }
        bool empty() const { return m_size == 0; }
        size_t size() const { return m_size; }
        const char16_t* data() const { return m_data; }
        void reserve(size_t capacity)
        {
            if (capacity > m_capacity)
                Grow(capacity);
        }
        void Append(const char16_t* from, size_t count)
        {
            if (count > m_capacity - m_size)
                Grow(std::max(m_capacity * 2, m_size + count));
            if (count > 0)
                std::memcpy(m_data + m_size, from, count * sizeof(char16_t));
            m_size += count;
        }

    private:
        void Grow(size_t capacity)
        {
            if (capacity > std::numeric_limits<size_t>::max() / sizeof(char16_t))
                throw std::bad_alloc();
            void* const room = std::realloc(m_data, capacity * sizeof(char16_t));
            if (room == nullptr)
                throw std::bad_alloc();
            m_data = static_cast<char16_t*>(room);
            m_capacity = capacity;
        }

        char16_t* m_data = nullptr;
        size_t m_size = 0;
        size_t m_capacity = 0;
    };

    // The first text of a load that expects rows sizes the room.
    static void AppendCharacters(Characters& characters, QStringView text, size_t expectedRows)
    {
        if (characters.empty() && expectedRows > 1 && !text.isEmpty())
            characters.reserve(size_t(text.size()) * expectedRows + expectedRows / 4);
        characters.Append(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    }
    // Texts one after the other, each ending where its entry of ends says.
    struct Texts
    {
        Characters characters;
        std::vector<size_t> ends;

        // The rows a load expects: the first text's length, times these, sizes the characters (and
        // the column's text values).
        size_t expectedRows = 0;

        void Clear()
        {
            characters.clear();
            ends.clear();
            expectedRows = 0;
        }
        void Reserve(qint64 rows)
        {
            ends.reserve(size_t(rows));
            expectedRows = size_t(std::max<qint64>(rows, 0));
        }
        void Append(QStringView text)
        {
            AppendCharacters(characters, text, expectedRows);
            ends.push_back(characters.size());
        }
        QString At(qint32 slot) const
        {
            const size_t start = slot == 0 ? 0 : ends[size_t(slot - 1)];
            return QString(reinterpret_cast<const QChar*>(characters.data() + start),
                           qsizetype(ends[size_t(slot)] - start));
        }
    };
    // A text value other than the cell text is kept in valueTexts, its start and length in its
    // number; a longer one is kept whole.
    static constexpr int ValueTextLengthBits = 24;
    static constexpr qint64 MaxValueTextLength = (qint64(1) << ValueTextLengthBits) - 1;
    // A value's kind: a number, date or truth value by its type (its number in numbers), a text
    // (in valueTexts, or the cell text itself), or a value kept whole (in wholes, at its number).
    enum class ValueKind : quint8
    {
        Empty = quint8(VariantType::Empty),
        Null = quint8(VariantType::Null),
        Boolean = quint8(VariantType::Boolean),
        Integer = quint8(VariantType::Integer),
        Long = quint8(VariantType::Long),
        Single = quint8(VariantType::Single),
        Double = quint8(VariantType::Double),
        Currency = quint8(VariantType::Currency),
        Date = quint8(VariantType::Date),
        Text = 100,
        CellText,
        Whole,
    };
    // The number that keeps a value of a kind above exactly: a whole number or truth value as it
    // is, a currency amount in its units, a fraction or date by the bits of its double.
    static std::optional<qint64> NumberOf(const Variant& value)
    {
        switch (value.Type()) {
        case VariantType::Empty:
        case VariantType::Null:
            return 0;
        case VariantType::Boolean:
            return value.ToBoolean() ? 1 : 0;
        case VariantType::Integer:
        case VariantType::Long:
            return qint64(value.ToLong());
        case VariantType::Currency:
            return value.ToCurrencyUnits();
        case VariantType::Single:
        case VariantType::Double:
        case VariantType::Date:
            return std::bit_cast<qint64>(value.NumericValue());
        default:
            return std::nullopt;
        }
    }
    struct Column
    {
        Texts texts;
        Characters valueTexts;
        std::vector<ValueKind> valueKinds;
        std::vector<qint64> numbers;
        std::vector<Variant> wholes;
    };

    const Column& At(qint64 column, qint32 slot) const
    {
        if (column < 1 || column > qint64(m_columns.size()) || slot < 0 || slot >= m_rowCount)
            throw LbxError(LbxError::SubscriptOutOfRange);
        return m_columns[size_t(column - 1)];
    }

    std::vector<Column> m_columns;
    qint32 m_rowCount = 0;
};
