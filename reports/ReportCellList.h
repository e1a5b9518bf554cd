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
#include <limits>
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
            column.valueTexts.Clear();
            column.values.clear();
            column.valueKinds.clear();
        }
        m_rowCount = 0;
    }
    void Reserve(qint64 rows)
    {
        for (Column& column : m_columns) {
            column.texts.Reserve(rows);
            column.valueTexts.Reserve(rows);
            column.values.reserve(size_t(rows));
            column.valueKinds.reserve(size_t(rows));
        }
    }

    qint16 ColumnCount() const { return qint16(m_columns.size()); }
    qint32 RowCount() const { return m_rowCount; }

    // Appends a row: its cells' values (taken) and texts in column order, as many as there are
    // columns. The slot the row's cells take.
    qint32 AppendRow(std::vector<Variant>& values, const std::vector<QString>& texts)
    {
        for (size_t i = 0; i < m_columns.size(); ++i) {
            Column& column = m_columns[i];
            column.texts.Append(texts[i]);
            // A text value keeps its characters beside the texts, unless it is the cell text itself;
            // other values hold no storage of their own and are kept whole.
            if (!values[i].IsString()) {
                column.valueTexts.Append(QStringView());
                column.values.push_back(std::move(values[i]));
                column.valueKinds.push_back(ValueKind::Whole);
            } else if (values[i].Text() == texts[i]) {
                column.valueTexts.Append(QStringView());
                column.values.emplace_back();
                column.valueKinds.push_back(ValueKind::CellText);
            } else {
                column.valueTexts.Append(values[i].Text());
                column.values.emplace_back();
                column.valueKinds.push_back(ValueKind::Text);
            }
        }
        return m_rowCount++;
    }

    QString Text(qint64 column, qint32 slot) const { return At(column, slot).texts.At(slot); }
    Variant Value(qint64 column, qint32 slot) const
    {
        const Column& cells = At(column, slot);
        switch (cells.valueKinds[size_t(slot)]) {
        case ValueKind::Text:
            return Variant(cells.valueTexts.At(slot));
        case ValueKind::CellText:
            return Variant(cells.texts.At(slot));
        default:
            return cells.values[size_t(slot)];
        }
    }

private:
    // Texts one after the other, each ending where its entry of ends says.
    struct Texts
    {
        std::vector<char16_t> characters;
        std::vector<size_t> ends;

        // The rows a load expects: the first text's length, times these, sizes the characters.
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
            if (characters.empty() && expectedRows > 1 && !text.isEmpty())
                characters.reserve(size_t(text.size()) * expectedRows + expectedRows / 4);
            characters.insert(characters.end(), text.utf16(), text.utf16() + text.size());
            ends.push_back(characters.size());
        }
        QString At(qint32 slot) const
        {
            const size_t start = slot == 0 ? 0 : ends[size_t(slot - 1)];
            return QString(reinterpret_cast<const QChar*>(characters.data() + start),
                           qsizetype(ends[size_t(slot)] - start));
        }
    };
    enum class ValueKind : quint8
    {
        Whole,    // in values
        Text,     // in valueTexts
        CellText, // the cell text
    };
    struct Column
    {
        Texts texts;
        Texts valueTexts;
        // A text value's entry in values is empty: its characters are elsewhere.
        std::vector<Variant> values;
        std::vector<ValueKind> valueKinds;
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
