/*
 * Turns the parameters of a pronunciation link into the list of paths to play, dropping what does
 * not fit. With a service, each comma-separated name is tested on its own; with the local voice, a
 * language and a cleaned form make a single entry. Refusal shows only as a missing entry, or an
 * empty list.
 */
#include "Quorvel/library-window/LiensPrononciation.h"

#include <optional>
#include <string>

#include <QRegularExpression>

#include "libcorekit/strings/UniChaine.h"

namespace LiensPrononciation {

bool EstNomAudioAdmis(QString const &nom)
{
    static QRegularExpression const forme(
        QStringLiteral(R"(^(?:[A-Za-z0-9_.\-]{1,64}/)?[A-Za-z0-9_.\-]{1,128}\.(?:ogg|oga|mp3|wav|opus)$)"));
    if (!forme.match(nom).hasMatch())
        return false;
    // The pattern lets dots through, so "../a.mp3" matches it; comparing whole segments refuses
    // that name, while "a..b.mp3" stays admitted.
    return !nom.split(u'/').contains(QStringLiteral(".."));
}

QStringList ALire(ParametresLien const &parametres, bool voixLocale)
{
    QStringList noms;
    if (voixLocale) {
        // The local voice speaks words, not file names: the form the link names.
        std::optional<UniChaine> const mot = TrouveValeurParametreDeLien(parametres, std::string("mot"));
        std::optional<UniChaine> const langue = TrouveValeurParametreDeLien(parametres, std::string("langue"));
        if (!mot || !langue)
            return noms;
        QString const code = QString(*langue).trimmed().toLower();
        if (code != QLatin1String("fr") && code != QLatin1String("en"))
            return noms;
        QString forme = QString(*mot);
        // Comes before simplified(), which then merges these blanks with their neighbours: a
        // zero-width space between "a" and "b" ends as "a b".
        for (QChar &c : forme)
            if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
                c = u' ';
        forme = forme.simplified().left(kLongueurMaxForme);
        // A cut through a surrogate pair would leave half a character.
        if (!forme.isEmpty() && forme.back().isHighSurrogate())
            forme.chop(1);
        if (!forme.isEmpty())
            noms << code + u'/' + forme;
        return noms;
    }
    std::optional<UniChaine> const fichiers = TrouveValeurParametreDeLien(parametres, std::string("fichiersAudios"));
    if (!fichiers)
        return noms;
    for (QString const &nom : QString(*fichiers).split(u',', Qt::SkipEmptyParts)) {
        QString const propre = nom.trimmed();
        if (EstNomAudioAdmis(propre))
            noms << propre;
    }
    return noms;
}

} // namespace LiensPrononciation
