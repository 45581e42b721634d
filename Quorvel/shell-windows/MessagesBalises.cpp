#include "Quorvel/shell-windows/MessagesBalises.h"

#include <cstdint>

#include <QLoggingCategory>
#include <QString>

namespace {

Q_LOGGING_CATEGORY(lcFenetres, "quorvel.fenetres")

constexpr int kLongueurJournalisee = 200;

void JournaliseEchec(UniChaine const &source, char const *raison)
{
    QString const texte = QString(source);
    qCWarning(lcFenetres).noquote() << raison << texte.left(kLongueurJournalisee);
}

} // namespace

namespace MessagesBalises {

UniChaine TexteBrut(UniChaine const &source)
{
    UniChaine brut(source);
    // Tags first: an entity that decodes to "<" is text, never a tag.
    brut.NettoieHTML();
    brut.DecodeCaracteresReservesHTML();
    return brut;
}

UniChaine Interprete(InterpreteurChaineSemantique const &interpreteur, UniChaine const &source)
{
    if (static_cast<int64_t>(source.Longueur()) > kLongueurMaxInterpretee) {
        JournaliseEchec(source, "message too long for its markup, shown as plain text:");
        return TexteBrut(source);
    }
    try {
        return interpreteur.Interprete(source);
    } catch (...) {
        // The interpreter throws itself on malformed markup; a rewriting
        // function may throw anything.
        JournaliseEchec(source, "malformed markup, shown as plain text:");
        return TexteBrut(source);
    }
}

} // namespace MessagesBalises
