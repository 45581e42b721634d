#pragma once

// What the definitions article's tests share: the parse of a piece of the
// article as XML, its text for messages, and a headword of a language.

#include <QString>
#include <QXmlStreamReader>

#include <string>

#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"

namespace outils_definitions {

// The text parsed as one XML document under a root; the parser's message on
// failure, empty on success.
inline std::string ErreurXML(UniChaine const &xml)
{
    QXmlStreamReader lecteur(QStringLiteral("<racine>") + QString::fromStdU16String(xml.Texte()) +
                             QStringLiteral("</racine>"));
    while (!lecteur.atEnd())
        lecteur.readNext();
    return lecteur.hasError() ? lecteur.errorString().toStdString() : std::string();
}

inline std::string S(UniChaine const &u) { return QString::fromStdU16String(u.Texte()).toStdString(); }

// A headword whose every written form is mot.
inline XMLGenerateurOuvrageImpl::MotHomographe Vedette(eLangue langue, char16_t const *mot,
                                                       char16_t const *categorie = u"nom")
{
    return XMLGenerateurOuvrageImpl::MotHomographe(langue, UniChaine(mot), UniChaine(mot), UniChaine(mot),
                                                   UniChaine(mot), UniChaine(u"n."), UniChaine(categorie), false,
                                                   false);
}

} // namespace outils_definitions
