/*
 * Turns a display option into the text of one script call and has the registered viewers evaluate
 * it. Yes/no options go through DiffuseBooleen, which writes them as 1 or 0, while the accent code
 * goes as an escaped, quoted string. Both paths end in Diffuse. Nothing is remembered here, so a
 * viewer added after a broadcast does not receive it.
 */
#include "Quorvel/works/ListeAfficheursHtml.h"

#include "libnetkit/viewer/DAfficheurHtmlAbstrait.h"

namespace {

// The accent codes are the program's own; a code is still written as the
// inside of a double-quoted script string, so that no text could end it.
QString EchappeGuillemets(QString const &texte)
{
    QString sortie;
    sortie.reserve(texte.size());
    for (QChar const c : texte) {
        char16_t const u = c.unicode();
        // The backslash needs escaping as much as the quote: a text ending in one would otherwise
        // escape the closing quote.
        if (u == u'\\' || u == u'"') {
            sortie += QLatin1Char('\\');
            sortie += c;
        } else if (u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029) {
            // Control characters and the two Unicode line separators could break the literal, so
            // they become four-digit hexadecimal escapes; a line feed (10) ends in 000a.
            sortie += QStringLiteral("\\u%1").arg(static_cast<unsigned>(u), 4, 16, QLatin1Char('0'));
        } else {
            sortie += c;
        }
    }
    return sortie;
}

} // namespace

void ListeAfficheursHtml::AjouteAfficheur(DAfficheurHtmlAbstrait *afficheur)
{
    // Null is dropped here because Diffuse dereferences every entry untested.
    if (afficheur)
        afficheurs.push_back(afficheur);
}

void ListeAfficheursHtml::Diffuse(QString const &script) const
{
    for (DAfficheurHtmlAbstrait *afficheur : afficheurs)
        afficheur->EvalueJavaScript(script);
}

void ListeAfficheursHtml::DiffuseBooleen(QString const &modele, bool valeur) const
{
    // The template must hold %1; true turns the translations template into masquerTraductions(1);.
    Diffuse(modele.arg(QString::number(valeur ? 1 : 0)));
}

void ListeAfficheursHtml::MasqueTranscriptionsPhonetiquesConj(bool masquer)
{
    DiffuseBooleen(QStringLiteral("masquerTranscriptionsPhonetiquesConj(%1);"), masquer);
}

void ListeAfficheursHtml::MasqueTranscriptionsPhonetiques(bool masquer)
{
    DiffuseBooleen(QStringLiteral("masquerTranscriptionsPhonetiques(%1);"), masquer);
}

void ListeAfficheursHtml::MetsAccentPrononciation(UniChaine const &code)
{
    Diffuse(QStringLiteral("metsAccentPrononciation(\"%1\");").arg(EchappeGuillemets(QString(code))));
}

void ListeAfficheursHtml::AfficheDecoupageSyll(bool afficher)
{
    DiffuseBooleen(QStringLiteral("afficherDecoupageSyll(%1);"), afficher);
}

void ListeAfficheursHtml::AfficheExemplesSupplementaires(bool afficher)
{
    DiffuseBooleen(QStringLiteral("afficherExemplesSupplementaires(%1);"), afficher);
}

void ListeAfficheursHtml::ChoisisAlphabetPhonetique(bool deuxieme)
{
    DiffuseBooleen(QStringLiteral("choisirAlphabetPhonetique(%1);"), deuxieme);
}

void ListeAfficheursHtml::BasculeLocDef(bool valeur)
{
    DiffuseBooleen(QStringLiteral("bascule_loc_def(%1);"), valeur);
}

void ListeAfficheursHtml::MasqueTraductions(bool masquer)
{
    DiffuseBooleen(QStringLiteral("masquerTraductions(%1);"), masquer);
}

void ListeAfficheursHtml::SurlignePreposition(bool surligner)
{
    DiffuseBooleen(QStringLiteral("surlignePreposition(%1);"), surligner);
}
