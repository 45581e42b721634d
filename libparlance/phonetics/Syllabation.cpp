#include "libparlance/phonetics/Syllabation.h"

#include <algorithm>

#include "libcorekit/settings/DLocale.h"

namespace dicophono {

namespace {

EmplacementCommun<SyllabationFR> gSyllabationFR;
EmplacementCommun<SyllabationEN> gSyllabationEN;

#define TEXTE_STATIQUE(nom, texte) constinit nbk::ChaineN const nom(texte, TagStatique{})

// Phonetic clean-up.
TEXTE_STATIQUE(kEspace, u" ");
TEXTE_STATIQUE(kTiret, u"-");
// French syllabation.
TEXTE_STATIQUE(kDelimiteursFR, u"- ");
TEXTE_STATIQUE(kJetonJ, u"j");
TEXTE_STATIQUE(kJetonA, u"a");
TEXTE_STATIQUE(kJetonAGrave, u"\u00E0");
TEXTE_STATIQUE(kPrefixeQue, u"ke");
TEXTE_STATIQUE(kPrefixeQu, u"k");
UniChaine const kConjonctionQue("que ", UniChaine::kCodageUTF8, -1);
UniChaine const kConjonctionQu("qu'", UniChaine::kCodageUTF8, -1);
// English syllabation, each a set of characters.
TEXTE_STATIQUE(kSeparateurSyllabe, u"..");
TEXTE_STATIQUE(kAccentPrimaire, u"\u02C8");
TEXTE_STATIQUE(kAccentSecondaire, u"\u02CC\u02CC\u02CC");
TEXTE_STATIQUE(kSouligne, u"_");
// Rhymes.
TEXTE_STATIQUE(kSeparateurChemin, u"/");
TEXTE_STATIQUE(kExtensionMp3, u".mp3");
TEXTE_STATIQUE(kOrdreRimes, u"-a\u00E0\u00E2bdDe\u00E9\u00C9\u00E8\u00C8\u00EA\u00EBfgGiIjklmnNo\u00F2\u00F4\u00F6prsStTuU\u00FBvwxy\u00FFzZ");

bool DansEnsemble(nbk::ChaineN const &ensemble, char16_t c)
{
    return ensemble.Prete().find(c) != std::u16string_view::npos;
}

UniChaine Uni(nbk::ChaineN const &c)
{
    return UniChaine(c.Prete());
}

} // namespace

TEXTE_STATIQUE(kDiffCaractere, u"<diff>%c</diff>");
TEXTE_STATIQUE(kDiffReste, u"<diff>%s</diff>");
TEXTE_STATIQUE(kChaineAfficherAlpaPhon, u"<chaineAfficherAlpaPhon valeur_maison=\"%s\" infobulle_maison=\"%s\" "
                                        u"valeur_api=\"%s\" infobulle_api=\"%s\"/>");

SyllabationFR *SyllabationFR::Commun()
{
    return gSyllabationFR.Donne();
}

SyllabationEN *SyllabationEN::Commun()
{
    return gSyllabationEN.Donne();
}

std::vector<UniChaine> SyllabationFR::DecoupeJetons(UniChaine const &phonetique)
{
    std::vector<UniChaine> jetons;
    std::u16string courant;
    for (char16_t c : phonetique.Texte()) {
        if (DansEnsemble(kDelimiteursFR, c)) {
            if (!courant.empty())
                jetons.emplace_back(courant);
            courant.clear();
        } else {
            courant += c;
        }
    }
    if (!courant.empty())
        jetons.emplace_back(courant);

    std::vector<UniChaine> joints;
    for (std::size_t i = 0; i < jetons.size(); ++i) {
        std::u16string_view const jeton(jetons[i].Texte());
        if (jeton == kJetonJ.Prete() && i + 2 < jetons.size() &&
            (jetons[i + 1].Texte() == kJetonA.Prete() || jetons[i + 1].Texte() == kJetonAGrave.Prete())) {
            joints.push_back(jetons[i] + jetons[i + 1]);
            ++i;
        } else {
            joints.push_back(jetons[i]);
        }
    }
    return joints;
}

UniChaine SyllabationFR::DonnePrefixeConjonction(UniChaine const &conjonction)
{
    if (conjonction == kConjonctionQue)
        return Uni(kPrefixeQue);
    if (conjonction.Egal(kConjonctionQu, UniChaine::kMalgrayBlancsEtPonct))
        return Uni(kPrefixeQu);
    return {};
}

UniChaine SyllabationEN::ConvertirPhonetiqueVersURL(UniChaine const &phonetique, std::vector<InfoSyllabe> *syllabes)
{
    std::vector<InfoSyllabe> liste;
    UniChaine resultat;
    if (phonetique.EstVide()) {
        resultat = UniChaine(u"0)");
    } else {
        bool ouverte = false;
        auto ferme = [&] {
            int const accent = liste.back().accent;
            resultat.AjouteFin(accent == 1 ? u"1)" : accent == 2 ? u"2)" : u"0)");
            ouverte = false;
        };
        auto ouvre = [&](int accent) {
            resultat.AjouteFin(u'(');
            liste.push_back(InfoSyllabe{UniChaine(), accent});
            ouverte = true;
        };
        std::u16string const &t = phonetique.Texte();
        for (std::size_t i = 0; i < t.size(); ++i) {
            char16_t const c = t[i];
            bool const primaire = DansEnsemble(kAccentPrimaire, c);
            if (primaire || DansEnsemble(kAccentSecondaire, c)) {
                if (ouverte)
                    ferme();
                ouvre(primaire ? 1 : 2);
            } else if (DansEnsemble(kSeparateurSyllabe, c)) {
                if (ouverte)
                    ferme();
            } else {
                if (!ouverte)
                    ouvre(0);
                char16_t const ecrit = DansEnsemble(kSouligne, c) ? u'-' : c;
                resultat.AjouteFin(ecrit);
                liste.back().texte.AjouteFin(ecrit);
            }
        }
        if (ouverte)
            ferme();
    }
    if (syllabes)
        *syllabes = std::move(liste);
    return resultat;
}

UniChaine NettoiePhonetique(UniChaine texte, bool garderBlancsEtTirets)
{
    if (!garderBlancsEtTirets) {
        texte.Remplace(Uni(kEspace), UniChaine());
        texte.Remplace(Uni(kTiret), UniChaine());
    }
    static constexpr char16_t kPaires[3][2] = {{u'[', u']'}, {u'{', u'}'}, {u'(', u')'}};
    for (auto const &paire : kPaires) {
        std::u16string t = texte.Texte();
        std::size_t debut = 0;
        while ((debut = t.find(paire[0], debut)) != std::u16string::npos) {
            std::size_t const fin = t.find(paire[1], debut + 1);
            if (fin == std::u16string::npos)
                break;
            t.erase(debut, fin - debut + 1);
        }
        texte = UniChaine(t);
    }
    return texte;
}

int ComparePhonetiqueRimes(UniChaine const &a, UniChaine const &b)
{
    std::u16string_view const ordre = kOrdreRimes.Prete();
    auto rang = [&](char16_t c) {
        std::size_t const p = ordre.find(c);
        return p == std::u16string_view::npos ? ordre.size() : p;
    };
    std::u16string const &ta = a.Texte();
    std::u16string const &tb = b.Texte();
    std::size_t const n = std::min(ta.size(), tb.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t const ra = rang(ta[i]);
        std::size_t const rb = rang(tb[i]);
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    if (ta.size() == tb.size())
        return 0;
    return ta.size() < tb.size() ? -1 : 1;
}

UniChaine DonneCheminPrononciationRime(UniChaine const &dossier, UniChaine const &fichier)
{
    UniChaine chemin(dossier);
    chemin += Uni(kSeparateurChemin);
    chemin += fichier;
    chemin += Uni(kExtensionMp3);
    return chemin;
}

UniChaine DonneXMLBasculeAlphabet(eLangue langue, std::function<UniChaine(UniChaine const &)> const &localise)
{
    bool const anglais = langue == eLangue::Anglais;
    UniChaine const maison =
        localise(anglais ? UniChaine("Afficher en TPI", UniChaine::kCodageUTF8) : UniChaine("Afficher en APF", UniChaine::kCodageUTF8));
    UniChaine const maisonLongue =
        localise(anglais ? UniChaine("Afficher en transcription phonétique intuitive", UniChaine::kCodageUTF8)
                         : UniChaine("Afficher en alphabet phonétique français", UniChaine::kCodageUTF8));
    UniChaine const api = localise(UniChaine("Afficher en API", UniChaine::kCodageUTF8));
    UniChaine const apiLongue = localise(UniChaine("Afficher en alphabet phonétique international", UniChaine::kCodageUTF8));
    UniChaine xml;
    xml.Format(Uni(kChaineAfficherAlpaPhon), &maison, &maisonLongue, &api, &apiLongue);
    return xml;
}

} // namespace dicophono

namespace rdicophon {

namespace {
constinit nbk::ChaineN const kFrontiereMot(u"_", TagStatique{});
constinit nbk::ChaineN const kFinMot(u"$", TagStatique{});
} // namespace

GenerateurPhonetique::~GenerateurPhonetique() = default;

std::shared_ptr<GenerateurPhonetique::DonneesGeneration> const &GenerateurPhonetique::PreteDonneesGeneration()
{
    if (!donnees)
        donnees = CreeDonneesGeneration();
    return donnees;
}

nbk::ListeT<std::pair<double, nbk::ChaineN>> GenerateurPhonetique::Genere(ContextePerso const &, nbk::ChaineN const &,
                                                                         int)
{
    return nbk::ListeT<std::pair<double, nbk::ChaineN>>();
}

UniChaine GenerateurPhonetique::DonneContexteMot(UniChaine const &lettres)
{
    UniChaine contexte(kFrontiereMot.Prete());
    contexte += lettres;
    contexte += UniChaine(kFrontiereMot.Prete());
    contexte += UniChaine(kFinMot.Prete());
    return contexte;
}

UniChaine GenerateurPhonetique::ReduisContexte(UniChaine contexte)
{
    char16_t const frontiere = kFrontiereMot.Prete()[0];
    char16_t const fin = kFinMot.Prete()[0];
    if (contexte.PremierCar() == frontiere)
        contexte.EnleveDebut(1);
    while (!contexte.EstVide() && (contexte.DernierCar() == frontiere || contexte.DernierCar() == fin))
        contexte.EnleveFin(1);
    return contexte;
}

} // namespace rdicophon
