#pragma once

// The files of the folder-correction tests: written and read back whole, and
// a text encoded as a file of each encoding holds it (its mark in front).

#include <memory>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtCore5Compat/QTextCodec>

#include "Quorvel/shell-windows/DTexteDocument.h"

namespace soutien_quorvel {

inline QByteArray LisFichier(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file and its folders.
inline void EcrisFichier(QString const &chemin, QByteArray const &octets)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << chemin.toStdString();
    f.write(octets);
}

inline QByteArray EncodeTexte(QString const &texte, RoutinesEncodage::eTypeEncodage code)
{
    bool marque = false;
    QTextCodec *codec = DTexteDocument::CodecPourEncodage(code, &marque);
    std::unique_ptr<QTextEncoder> encodeur(codec->makeEncoder(QTextCodec::IgnoreHeader));
    QByteArray octets = encodeur->fromUnicode(texte);
    if (code == RoutinesEncodage::kUTF8BOM)
        octets.prepend("\xEF\xBB\xBF");
    else if (code == RoutinesEncodage::kUTF16LEBOM)
        octets.prepend(QByteArray("\xFF\xFE", 2));
    else if (code == RoutinesEncodage::kUTF16BEBOM)
        octets.prepend(QByteArray("\xFE\xFF", 2));
    return octets;
}

} // namespace soutien_quorvel
