/*
 * Turns links, pronunciation addresses and tagged spellings from outside into values the bubble
 * can use, keeping nothing between calls but one compiled expression. A link goes through
 * TexteLien, whose query text LisLien parses into parameters and then into an action. A spelling
 * goes through RecrisGraphie in three passes: cut into tokens, pair the tags, write the output.
 * SansBalises goes the other way, from markup to plain text.
 */
#include "Quorvel/correction-zone/LiensInfobulle.h"

#include <array>
#include <vector>

#include <QRegularExpression>

#include "Quorvel/online-account/ServicePrononciation.h"

namespace LiensInfobulle {

namespace {

struct Balise {
    QStringView nom;
    QStringView ouverture;
    QStringView fermeture;
};

// The tag table of the spellings. "superbref" keeps its content only.
constexpr std::array<Balise, 6> kBalises{{
    {u"corr", u"<font color=\"#008000\"><b>", u"</b></font>"},
    {u"retablir", u"<font color=\"#C80000\">", u"</font>"},
    {u"Reformulation", u"<font color=\"#606060\"><b>", u"</b></font>"},
    {u"proposition", u"<i>", u"</i>"},
    {u"orig", u"<b>", u"</b>"},
    {u"superbref", u"", u""},
}};

// Names match exactly, case included, so "Corr" is not found and gives -1, which leaves the tag as
// plain text.
int IndexBalise(QStringView nom)
{
    for (size_t i = 0; i < kBalises.size(); ++i)
        if (kBalises[i].nom == nom)
            return static_cast<int>(i);
    return -1;
}

// A slice of the source text, as start and length in UTF-16 units. It copies no characters, so an
// unpaired tag can still be written out as it was typed.
struct Jeton {
    int debut = 0;
    int longueur = 0;
    int balise = -1;  // -1: text
    bool fermante = false;
    bool apparie = false;
};

void AjouteTexteEchappe(QString &sortie, QStringView texte)
{
    for (qsizetype i = 0; i < texte.size(); ++i) {
        QChar const c = texte[i];
        char16_t const u = c.unicode();
        // A valid pair is copied whole here; left to the next test, each half would be replaced
        // with U+FFFD.
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
            sortie += c;
            sortie += texte[++i];
            continue;
        }
        // Tab is the only character below 0x20 that is kept; a line feed becomes U+FFFD.
        if (c.isSurrogate() || (u < 0x20 && u != u'\t') || u == 0x7F) {
            sortie += QChar(0xFFFD);
            continue;
        }
        switch (u) {
        case u'<': sortie += QLatin1String("&lt;"); break;
        case u'>': sortie += QLatin1String("&gt;"); break;
        case u'&': sortie += QLatin1String("&amp;"); break;
        case u'"': sortie += QLatin1String("&quot;"); break;
        default: sortie += c;
        }
    }
}

} // namespace

QByteArray TexteLien(QUrl const &url)
{
    QString const schema = url.scheme();
    if (schema == QLatin1String("http") || schema == QLatin1String("https"))
        return QByteArrayLiteral("action=afficherLienURL&urlExterne=") + url.toString().toUtf8().toPercentEncoding();
    QByteArray texte = url.toString(QUrl::RemoveScheme).toUtf8();
    // "scheme:?a=b" is a query too.
    if (texte.startsWith('?'))
        texte.remove(0, 1);
    return texte;
}

LienLu LisLien(QUrl const &url)
{
    LienLu lu;
    QByteArray const texte = TexteLien(url);
    // The explicit length keeps a null byte in the text from cutting the query short.
    lu.parametres = InterpreterQueryString(std::string(texte.constData(), static_cast<size_t>(texte.size())), true);
    lu.action = TypeActionQorvinfobulleAvecParametres(lu.parametres);
    return lu;
}

bool EstAdresseWebOuvrable(QString const &adresse)
{
    QUrl const url(adresse, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    QString const schema = url.scheme();
    return (schema == QLatin1String("http") || schema == QLatin1String("https")) && !url.host().isEmpty();
}

std::optional<QString> AdressePrononciation(QString const &base, QString const &fichier)
{
    if (fichier.isEmpty())
        return std::nullopt;
    QString const local = QString::fromUtf16(kSchemeVoixLocale);
    // An empty base means the local voices. There "fr-CA/maison" passes and comes back with the
    // scheme in front, while "french/maison" fails because the language starts with two or three
    // lower-case letters, followed by a hyphen or the slash.
    if (base.isEmpty() || base == local) {
        static QRegularExpression const motif(
            QStringLiteral("^([a-z]{2,3}(-[A-Za-z]{2,4})?)/(\\p{L}[\\p{L}\\p{M}'\\x{2019}\\- ]{0,99})$"),
            QRegularExpression::UseUnicodePropertiesOption);
        if (!motif.match(fichier).hasMatch())
            return std::nullopt;
        return local + fichier;
    }
    QUrl const service(base, QUrl::StrictMode);
    if (!service.isValid() || service.scheme() != QLatin1String("https") || service.host().isEmpty())
        return std::nullopt;
    // The name is one segment: its "/", "?", "#", "%" and ".." cannot climb or
    // leave the service's folder.
    if (fichier == QLatin1String(".") || fichier == QLatin1String(".."))
        return std::nullopt;
    // Percent-encoding also turns ":" into %3A, so a name such as "a:b" is not read as a scheme
    // when it is resolved.
    QString const segment = QString::fromLatin1(QUrl::toPercentEncoding(fichier));
    QUrl dossier = service;
    // Resolving replaces whatever follows the last slash: without this one, "a.mp3" against
    // /v1/sons would give /v1/a.mp3 instead of /v1/sons/a.mp3.
    if (!dossier.path().endsWith(QLatin1Char('/')))
        dossier.setPath(dossier.path() + QLatin1Char('/'));
    QUrl const resultat = dossier.resolved(QUrl(segment, QUrl::StrictMode));
    if (!resultat.isValid() || resultat.scheme() != QLatin1String("https") || resultat.host() != service.host() ||
        resultat.port() != service.port())
        return std::nullopt;
    return resultat.toString(QUrl::FullyEncoded);
}

// The tokens cover the whole text in order and without gaps, so whatever is not a paired tag comes
// out escaped rather than lost.
QString RecrisGraphie(QString const &texte)
{
    // Cut into tags of the table and text.
    std::vector<Jeton> jetons;
    qsizetype i = 0;
    qsizetype debutTexte = 0;
    auto fermeTexte = [&](qsizetype fin) {
        if (fin > debutTexte)
            jetons.push_back({static_cast<int>(debutTexte), static_cast<int>(fin - debutTexte)});
    };
    while (i < texte.size()) {
        if (texte[i] == QLatin1Char('<')) {
            // The longest tag of the table is short: look no further for its end.
            qsizetype fin = -1;
            // The longest form, "</Reformulation>", is 16 units with its ">" at offset 15, inside
            // this limit.
            for (qsizetype k = i + 1; k < texte.size() && k - i <= 16; ++k)
                if (texte[k] == QLatin1Char('>')) {
                    fin = k;
                    break;
                }
            if (fin > i + 1) {
                bool const fermante = texte[i + 1] == QLatin1Char('/');
                QStringView const nom = QStringView(texte).mid(i + 1 + (fermante ? 1 : 0), fin - i - 1 - (fermante ? 1 : 0));
                int const b = IndexBalise(nom);
                if (b >= 0) {
                    fermeTexte(i);
                    jetons.push_back({static_cast<int>(i), static_cast<int>(fin - i + 1), b, fermante});
                    i = fin + 1;
                    debutTexte = i;
                    continue;
                }
            }
        }
        // Advances one character only, even after an unknown tag: in "<x<orig>" the first "<"
        // stays text and "<orig>" is still found.
        ++i;
    }
    fermeTexte(texte.size());

    // Pair the tags that open and close in order; the others are text.
    std::vector<size_t> pile;
    for (size_t j = 0; j < jetons.size(); ++j) {
        Jeton &jeton = jetons[j];
        if (jeton.balise < 0)
            continue;
        // The stack holds the openings still waiting, innermost last. In
        // "<corr><orig>a</corr></orig>" the "</corr>" meets "orig" on top and empties the stack,
        // so all four tags are shown as text. Pairs closed earlier keep their mark.
        if (!jeton.fermante) {
            pile.push_back(j);
        } else if (!pile.empty() && jetons[pile.back()].balise == jeton.balise) {
            jetons[pile.back()].apparie = true;
            jeton.apparie = true;
            pile.pop_back();
        } else {
            // A closing tag out of order: the opening ones above it cannot
            // close in order any more.
            pile.clear();
        }
    }

    QString sortie;
    sortie.reserve(texte.size() + 32);
    for (Jeton const &jeton : jetons) {
        QStringView const morceau = QStringView(texte).mid(jeton.debut, jeton.longueur);
        if (jeton.balise < 0 || !jeton.apparie) {
            AjouteTexteEchappe(sortie, morceau);
            continue;
        }
        Balise const &b = kBalises[static_cast<size_t>(jeton.balise)];
        sortie += jeton.fermante ? b.fermeture : b.ouverture;
    }
    return sortie;
}

QString SansBalises(QString const &html)
{
    QString sortie;
    sortie.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        if (html[i] == QLatin1Char('<')) {
            qsizetype const fin = html.indexOf(QLatin1Char('>'), i + 1);
            // An unclosed "<" drops the rest of the text.
            if (fin < 0)
                break;
            i = fin + 1;
            continue;
        }
        sortie += html[i++];
    }
    sortie.replace(QLatin1String("&lt;"), QLatin1String("<"));
    sortie.replace(QLatin1String("&gt;"), QLatin1String(">"));
    sortie.replace(QLatin1String("&quot;"), QLatin1String("\""));
    sortie.replace(QLatin1String("&nbsp;"), QString(QChar(0xA0)));
    // Has to come last: "&amp;lt;" must end as "&lt;", and decoding the ampersand first would make
    // it "<".
    sortie.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return sortie;
}

} // namespace LiensInfobulle
