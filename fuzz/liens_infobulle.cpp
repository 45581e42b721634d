// The correction bubble's readers of outside text: the fuzzer's bytes cut at the
// first 0x01 into a link of its page and a spelling of the engine. The link is
// read to an action and parameters (a web address stays whole in "urlExterne",
// and only a web address with a host may be opened); a pronunciation file
// named by it resolves on the service's host or not at all; the spelling
// rewritten for the rows holds no markup but the tag table's.

#include <QString>
#include <QUrl>

#include <array>
#include <string>

#include "Quorvel/correction-zone/LiensInfobulle.h"
#include "fuzz/GraineFuzz.h"

namespace {

void VerifieInfobulle(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The markup the rewriting may write.
constexpr std::array<char16_t const *, 9> kBalisesPermises{
    u"<font color=\"#008000\"><b>", u"<font color=\"#C80000\">", u"<font color=\"#606060\"><b>",
    u"</b></font>", u"</font>", u"<i>", u"</i>", u"<b>", u"</b>"};

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {
        std::string("quorvel:action=afficherGuides&noArticle=3\x01<corr>pomme</corr>"),
        std::string("https://exemple.org/p?a=1&b=2\x01<orig>a</orig> <proposition>b</proposition>"),
        std::string("qorvdico:?action=jouerPrononciation&urlFichier=fr/maison\x01<b>x</b> &amp;"),
        std::string("javascript:action=afficherLienURL&urlExterne=file:///etc/passwd\x01<corr>a<orig>b</corr></orig>"),
        std::string("quorvel:action=redimensionner\x01<superbref>x</superbref><Reformulation>y</Reformulation>"),
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    auto const [lien, graphie] = fuzz::Coupe(octets);
    QUrl const url(QString::fromUtf8(lien.data(), static_cast<qsizetype>(lien.size())));

    LiensInfobulle::LienLu const lu = LiensInfobulle::LisLien(url);
    QString const schema = url.scheme();
    if (schema == QLatin1String("http") || schema == QLatin1String("https")) {
        VerifieInfobulle(lu.action == kQorvinfobulleAfficherLienURL);
        auto const it = lu.parametres.find("urlExterne");
        VerifieInfobulle(it != lu.parametres.end() && QString::fromUtf8(it->second) == url.toString());
    }
    if (auto const it = lu.parametres.find("urlExterne"); it != lu.parametres.end()) {
        QString const adresse = QString::fromUtf8(it->second);
        if (LiensInfobulle::EstAdresseWebOuvrable(adresse)) {
            QUrl const ouverte(adresse);
            VerifieInfobulle(ouverte.scheme() == QLatin1String("http") || ouverte.scheme() == QLatin1String("https"));
        }
    }
    if (auto const it = lu.parametres.find("urlFichier"); it != lu.parametres.end()) {
        QString const fichier = QString::fromUtf8(it->second);
        if (std::optional<QString> const a =
                LiensInfobulle::AdressePrononciation(QStringLiteral("https://svc.example/audio/"), fichier)) {
            QUrl const resolue(*a);
            VerifieInfobulle(resolue.scheme() == QLatin1String("https") && resolue.host() == QLatin1String("svc.example"));
        }
        if (std::optional<QString> const a = LiensInfobulle::AdressePrononciation(QString(), fichier))
            VerifieInfobulle(a->startsWith(QLatin1String("quorvel-voix:")) && !a->contains(QLatin1String("..")));
    }

    QString reste = LiensInfobulle::RecrisGraphie(QString::fromUtf8(graphie.data(), static_cast<qsizetype>(graphie.size())));
    for (char16_t const *balise : kBalisesPermises)
        reste.remove(QString::fromUtf16(balise));
    VerifieInfobulle(!reste.contains(QLatin1Char('<')) && !reste.contains(QLatin1Char('>')));
    for (QChar c : reste)
        VerifieInfobulle(!(c.unicode() < 0x20 && c != QLatin1Char('\t')));
    (void)LiensInfobulle::SansBalises(reste);
    return 0;
}
