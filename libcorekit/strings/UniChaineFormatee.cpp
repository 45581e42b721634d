#include "libcorekit/strings/UniChaineFormatee.h"

#include <iterator>
#include <string_view>

namespace {

// Opening tags of the colours; entry 0 is never written, since no colour adds no tag.
constexpr std::u16string_view kBalisesCouleur[] = {
    u"<span style=\"color: #000000;\">", u"<span style=\"color: #808080;\">", u"<span style=\"color: #606060;\">",
    u"<span style=\"color: #EE0000;\">", u"<span style=\"color: #007800;\">", u"<span style=\"color: #3333FF;\">",
    u"<span style=\"color: #424B70;\">", u"<span style=\"color: #FFFFFF;\">", u"<span style=\"color: #F0F0F0;\">",
    u"<span style=\"color: #000000;\">", u"<span style=\"color: #006600;\">", u"<span style=\"color: #000066;\">",
    u"<span style=\"color: #660000;\">", u"<span style=\"color: #000000;\">", u"<span style=\"color: #006600;\">",
    u"<span style=\"color: #000088;\">", u"<span style=\"color: #D98C00;\">", u"<span style=\"color: #808080;\">",
    u"<span style=\"color: #B41DD8;\">",
};
constexpr std::u16string_view kFinSpan = u"</span>";

struct BalisesStyle {
    std::u16string_view ouvrante;
    std::u16string_view fermante;
};
constexpr BalisesStyle kBalisesStyle[] = {{u"", u""}, {u"<i>", u"</i>"}, {u"<b>", u"</b>"}, {u"<u>", u"</u>"}};

QString Q(std::u16string_view v)
{
    return QString(reinterpret_cast<QChar const *>(v.data()), static_cast<qsizetype>(v.size()));
}

std::u16string_view Vue(QString const &q)
{
    return {reinterpret_cast<char16_t const *>(q.constData()), static_cast<std::size_t>(q.size())};
}

} // namespace

UniChaineFormatee::UniChaineFormatee(UniChaine const &texte, Attributs attributs)
{
    InitAvecUniChaine(texte, attributs.couleur, attributs.style, attributs.taille);
}

UniChaineFormatee::UniChaineFormatee(UniChaine const &texte, eCouleur couleur, eStyle style, eTaille taille)
{
    InitAvecUniChaine(texte, couleur, style, taille);
}

UniChaineFormatee::UniChaineFormatee(char const *octets, UniChaine::Codage codage, int longueur, eCouleur couleur,
                                     eStyle style, eTaille taille)
{
    InitAvecUniChaine(UniChaine(octets, codage, longueur), couleur, style, taille);
}

UniChaineFormatee::~UniChaineFormatee() = default;

void UniChaineFormatee::InitAvecUniChaine(UniChaine const &texte, eCouleur couleur, eStyle style, eTaille)
{
    monTexte = Q(texte.Texte());
    monTexteFormate.clear();
    monTexteFormate.reserve(static_cast<qsizetype>(1.1 * static_cast<double>(monTexte.size())));
    for (QChar c : monTexte) {
        switch (c.unicode()) {
        case u'<':
            monTexteFormate += QStringLiteral("&lt;");
            break;
        case u'>':
            monTexteFormate += QStringLiteral("&gt;");
            break;
        case u'&':
            monTexteFormate += QStringLiteral("&amp;");
            break;
        case u'"':
            monTexteFormate += QStringLiteral("&quot;");
            break;
        default:
            monTexteFormate += c;
            break;
        }
    }
    // Values outside the tables are not valid; they add nothing rather than
    // reading past the tables.
    if (style > 0 && style < static_cast<int>(std::size(kBalisesStyle))) {
        monTexteFormate.prepend(Q(kBalisesStyle[style].ouvrante));
        monTexteFormate += Q(kBalisesStyle[style].fermante);
    }
    if (couleur > 0 && couleur < static_cast<int>(std::size(kBalisesCouleur))) {
        monTexteFormate.prepend(Q(kBalisesCouleur[couleur]));
        monTexteFormate += Q(kFinSpan);
    }
}

UniChaine UniChaineFormatee::DonneChaineNonFormatee() const
{
    return UniChaine(Vue(monTexte));
}

UniChaine UniChaineFormatee::DonneChaineFormatee() const
{
    return UniChaine(Vue(monTexteFormate));
}

UniChaineFormatee &UniChaineFormatee::operator+=(UniChaineFormatee const &autre)
{
    monTexte += autre.monTexte;
    monTexteFormate += autre.monTexteFormate;
    return *this;
}

void UniChaineFormatee::Remplace(UniChaine const &cherchee, UniChaine const &remplacement)
{
    UniChaine texte(Vue(monTexte));
    texte.Remplace(cherchee, remplacement);
    monTexte = Q(texte.Texte());
}

UniChaineFormatee operator+(UniChaineFormatee const &a, UniChaineFormatee const &b)
{
    UniChaineFormatee r(a);
    r += b;
    return r;
}
