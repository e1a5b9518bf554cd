// The program-wide tables of the expression language: the keyword table (True and False) and the
// built-in function catalogue. Both are built once and searched by name without regard to case;
// a search that finds its table empty builds both first. Built and read on one thread.
#pragma once

#include "expressions/ExprFunction.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace Tokens {

// The most entries either table can hold.
inline constexpr int TableCapacity = 101;

// Builds both tables from scratch; a second call rebuilds them. Records handed out by an earlier
// build stay valid until the program ends.
void InitTokens();

// Append one entry; throw LbxError (subscript out of range) when the table is full.
void AddKeyword(qint32 id, const QString& name);
void AddFunction(qint32 id, const QString& name, qint16 numArgs, bool fixedArgs, bool allNumeric,
                 const QString& pattern, const QString& hint, bool hide);

// The keyword's id, 0 when the name is no keyword.
qint32 FindKeyword(QStringView name);
// A number that changes whenever the keyword table changes, so that tokens read under an earlier
// table can be told from tokens read under this one.
quint64 KeywordGeneration();
// The first catalogue record of that name, nullptr when there is none.
const ExprFunction* FindFunction(QStringView name);

int KeywordCount();
int FunctionCount();
// The record at a 0-based position in registration order, for the designer's function list.
// Throws LbxError (subscript out of range) outside 0 to FunctionCount() - 1.
const ExprFunction& FunctionAt(int position);
// The keyword's name at a 0-based position in table order; the same range rule.
const QString& KeywordAt(int position);

} // namespace Tokens
