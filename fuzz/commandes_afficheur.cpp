// The program viewer's readers of what pages send: the fuzzer's bytes cut at the
// first 0x01 into a URL and the rest, whose first byte picks the navigation type
// and frame and whose remainder is the page's current URL. Each command reader
// gives a complete state or nothing; the decision never lets a link click through,
// never hands a command to a page from outside, and never lets a page go to a
// scheme the engine would pass to the desktop; the script escape leaves no
// character that could end a single-quoted script string.

#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <string>

#include "Quorvel/works/CommandesAfficheur.h"
#include "fuzz/GraineFuzz.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"

namespace {

void VerifieCommandes(bool condition)
{
    if (!condition)
        __builtin_trap();
}

QString const &DossierContenu()
{
    static QTemporaryDir racine;
    static QString const dossier = racine.path();
    return dossier;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // The commands the page script sends in the tests, then a few navigations.
    return {
        "qorvetatselection:&contexte=La%20porte%20claque%20fort.&position=3&selection=porte&fragment=porte_1&"
        "langue=fr\x01\x05" "file:///tmp/page.html",
        "qorvdoubleclic:&langue=en\x01\x05" "data:text/html,x",
        "qorvaffichemenucontextuel:&coordonnayX=21&coordonnayY=17\x01\x05" "file:///tmp/page.html",
        "qorvdico:?action=mot&fragment=porte\x01\x00" "https://exemple.org/",
        "mailto:a@b.fr\x01\x01" "file:///tmp/page.html",
        "brenmarapp:/tmp/x.html\x01\x07" "https://exemple.org/",
        "qorvetatselection:&contexte=%ZZ&position=1e12&selection=%E9&fragment=&langue=\x01\x03" "about:blank",
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    using namespace CommandesAfficheur;
    auto const [urlOctets, reste] = fuzz::Coupe(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    unsigned char const choix = reste.empty() ? 0 : static_cast<unsigned char>(reste[0]);
    std::string_view const courante = reste.empty() ? std::string_view() : reste.substr(1);

    QUrl const url(QString::fromUtf8(urlOctets.data(), qsizetype(urlOctets.size())), QUrl::TolerantMode);
    if (auto const etat = LisEtatSelection(url)) {
        VerifieCommandes(DonneCommande(url) == eCommande::EtatSelection);
        VerifieCommandes(url.toEncoded(QUrl::FullyEncoded).size() <= kOctetsMaxCommande);
    }
    if (LisLangueDoubleClic(url))
        VerifieCommandes(DonneCommande(url) == eCommande::DoubleClic);
    if (LisPointMenuContextuel(url))
        VerifieCommandes(DonneCommande(url) == eCommande::MenuContextuel);

    ContexteNavigation contexte;
    contexte.avecAfficheur = (choix & 0x10) == 0;
    contexte.urlCourante = QUrl(QString::fromUtf8(courante.data(), qsizetype(courante.size())), QUrl::TolerantMode);
    contexte.dossiersContenu = {DossierContenu()};
    auto const type = static_cast<QWebEnginePage::NavigationType>(choix % 8);
    eDecision const decision = DecideNavigation(url, type, (choix & 0x20) == 0, contexte);
    QUrl traduite = url;
    OutilsAfficheurHtml::TransformeUrlDepuisSchemeBrenmar(traduite);
    bool const accepte = decision == eDecision::Accepte || decision == eDecision::AccepteEtAnnonce;
    if (accepte && traduite.scheme() != QLatin1String("data")) {
        VerifieCommandes(contexte.avecAfficheur);
        VerifieCommandes(type != QWebEnginePage::NavigationTypeLinkClicked || traduite == contexte.urlCourante);
        VerifieCommandes(!EstSchemeCommande(traduite.scheme()));
    }
    if (decision == eDecision::Commande) {
        VerifieCommandes(EstSchemeCommande(traduite.scheme()));
        VerifieCommandes(!OutilsAfficheurHtml::EstUrlDistante(contexte.urlCourante));
    }

    QString const texte = QString::fromUtf8(reste.data(), qsizetype(reste.size()));
    QString const echappe = EchappeChaineApostrophes(texte);
    for (qsizetype i = 0; i < echappe.size(); ++i) {
        char16_t const u = echappe[i].unicode();
        VerifieCommandes(u >= 0x20 && u != 0x2028 && u != 0x2029 && u != 0x7F);
        if (u == u'\\') {
            VerifieCommandes(i + 1 < echappe.size());
            ++i;
        } else {
            VerifieCommandes(u != u'\'');
        }
    }
    return 0;
}
