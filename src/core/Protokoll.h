#pragma once
#include <QString>

// The program's running log. Every error handler writes a line "F:<routine>:<error text>".
void schreibProt(const QString& text);
