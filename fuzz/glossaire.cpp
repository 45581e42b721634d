// Glossary files, in every stored layout: the header probe, the opening, then
// every record and every kind of search on what opened, as the search manager
// and the articles run them.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/prisms/RechercheDicoGlossaire.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "tools/glossaires/EcrivainGlossaire.h"

namespace {

using nbk::ChaineN;
using rdico::RechercheDicoGlossaire;
using Options = rdico::InterfaceRechercheDico::TableOptions;

// Supplies the language-dependent part of the search with as little as possible: a form found
// becomes a neutral fixture form carrying its text and its record's identifier, and no retrieval
// function is given.
class Langue : public rdico::RechercheDicoGlossairePourLangue {
public:
    void CreeInfoFormeDico(std::shared_ptr<rdico::InfoFormeDico> &sortie,
                           std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &fiche,
                           nbk::AutomateAcycliqueMin::_Forme const &forme, ChaineN const &) override
    {
        sortie = std::make_shared<fixture::FormeDicoNeutre>(forme.forme, fiche->Identificateur());
    }
    void CreeInfoFormeDicoPourPrefixe(std::shared_ptr<rdico::InfoFormeDico> &sortie,
                                      nbk::AutomateAcycliqueMin::_Forme const &forme) override
    {
        // A prefix comes without a record, so 0 takes the place of the identifier.
        sortie = std::make_shared<fixture::FormeDicoNeutre>(forme.forme, 0);
    }
    nbk::RecuperationForme DonneFonctionRecuperation() override { return nullptr; }
};

std::string const &Fichier()
{
    // The process number in the name keeps fuzzers running side by side from overwriting each
    // other's file. Within a process the path is worked out once, and every input rewrites the
    // same file.
    static std::string const chemin = [] {
        std::string c = "/tmp/quorvel-fuzz-glossaire-" + std::to_string(getpid()) + ".glo";
        std::atexit([] { std::remove(Fichier().c_str()); });
        return c;
    }();
    return chemin;
}

// Builds a single criterion with its expected value. When operateur is empty the operator
// parameter is not set at all, which is how the grammatical category and rectified spelling
// criteria are sent in Parcours.
std::shared_ptr<CritereSimpleRechercheAvancee> Critere(UniChaine const &ident, ValeurRechercheAvancee attendu,
                                                      UniChaine const &operateur = UniChaine())
{
    auto c = std::make_shared<CritereSimpleRechercheAvancee>(ident);
    c->MetsParametre(kParametreResultatAttendu, std::move(attendu));
    if (!operateur.EstVide())
        c->MetsParametre(kParametreOperateur, ValeurRechercheAvancee::DepuisChaine(operateur));
    return c;
}

ValeurRechercheAvancee Texte(char16_t const *texte)
{
    return ValeurRechercheAvancee::DepuisChaine(UniChaine(texte));
}

// The records looked at, at most: a damaged count may claim any number.
constexpr unsigned kMaxRecords = 256;

// Needs a loaded glossary. Results are ignored, since the aim is to run the reading code, and
// nothing is caught: an exception from any call here stops the fuzzer.
void Parcours(RechercheDicoGlossaire &g)
{
    g.DonneInfos();
    g.NomComplet();
    g.DonneIdentDico();
    g.DonneMasqueLangues();
    g.DonneValeurStructure();
    // The loop goes one past the count and includes 0: with 7 records it asks for 0 to 8, so both
    // ends are crossed whatever the numbering starts from. With a huge count it stops at 256.
    unsigned const nb = std::min(g.DonneNombreDeMots() + 1, kMaxRecords);
    for (unsigned n = 0; n <= nb; ++n) {
        g.DonneInfoFormeCanonique(n);
        g.FormeCanoniquePourNoMot(n);
        g.DonneVariante(n, 1);
    }
    // The largest 32-bit number is asked for separately, as the cap keeps the loop from reaching
    // it.
    g.DonneInfoFormeCanonique(0xFFFFFFFFu);
    // One list serves all the searches and is not emptied between them, so later ones are handed a
    // list that may already hold results.
    rdico::ListeInfoFormes trouvees;
    Options options;
    // Chosen against the French seed: "écoutes" is a listed plural, "sedir" an anagram of "dires",
    // "hale bas" is "hale-bas" without its hyphen. Each text goes through all three searches, so
    // the plain and anagram ones also meet "*" and "?".
    for (char16_t const *texte : {u"foc", u"écoutes", u"sedir", u"dri*", u"lo", u"hale bas", u"?"}) {
        g.DonneMots(ChaineN(texte), options, trouvees, nullptr);
        g.DonneMotsAnagrammes(ChaineN(texte), options, trouvees, nullptr);
        g.DonneMotsAvecJoker(ChaineN(texte), options, trouvees, nullptr);
    }
    // Set only after the loop above, which must run with empty options; the advanced searches
    // below take fresh ones.
    options[rdico::ModePrefixe] = 1;
    g.DonneMots(ChaineN(u"lofer"), options, trouvees, nullptr);
    for (auto const &critere : std::vector<std::shared_ptr<CritereRechercheAvancee const>>{
             Critere(kCritereMot, Texte(u"lo"), kOperateurCommencePar),
             Critere(kCritereMot, Texte(u"sedir"), kOperateurAnagramme),
             Critere(kCritereCategorieGrammaticale, Texte(u"Nom")),
             Critere(kCritereNombreDeLettres, ValeurRechercheAvancee::DepuisNombre(5), kOperateurEstSuperieur),
             Critere(kCritereGenre, Texte(u"Masculin"), kOperateurNEstPas),
             Critere(kCritereGraphieRectifiee, Texte(u"Non"))})
        g.DonneMotsAvecRechercheAvancee(critere, Options(), trouvees, nullptr);
    nbk::ListeT<unsigned int> nos;
    // Asks for several numbers in one call, mixing small ones with two far above the record count
    // of any seed.
    for (unsigned n : {0u, 1u, 2u, 3u, 1000u, 0xFFFFFFFFu})
        nos.Ajoute(n);
    nbk::ListeT<rdico::ListeInfoFormes> formes;
    g.DonneMotPourNos(nos, formes, nullptr, nullptr);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    std::string const francais = "@1\tGlossaire de voile\n@2\t(essai)\n@3\tESSAI-VOILE-FR\n@4\t2.0\n"
                                 "foc\t1\t2:focs\t1:2\t1=voile d'avant triangulaire\t3\n"
                                 "grand-voile\t1\t2:grand-voiles\t1:2,3:4\t1=voile principale|2=gréement\t28\n"
                                 "écoute\t1\t2:écoutes\t\t1=cordage qui règle une voile\t12\n"
                                 "hale-bas\t1\t\t\t\t35\n"
                                 "louvoyer\t2\t3:louvoie,3:louvoient\t\t1=avancer en zigzag contre le vent\t0\n"
                                 "lofer\t2\t3:lofe\t\t\t0\n"
                                 "dires\t1\t\t\t\t50\n";
    std::string const anglais = "@1\tSailing glossary\n@3\tESSAI-VOILE-EN\n"
                                "jib\t1\t2:jibs\t1:2\t1=a triangular staysail\t3\n"
                                "sheet\t1\t2:sheets\t\t1=a line that controls a sail\t3\n";
    Graines graines;
    // The same French text is written once per version number, so these six seeds differ only by
    // the layout the version selects. The English one below adds another version and a second
    // language.
    for (uint32_t version : {0x1000000u, 0x1100000u, 0x1200000u, 0x1300000u, 0x1400000u, 0x1400001u}) {
        std::vector<unsigned char> const o = glossaires::EcrisGlossaire(francais, {version, 76869});
        graines.emplace_back(o.begin(), o.end());
    }
    std::vector<unsigned char> const o = glossaires::EcrisGlossaire(anglais, {0x1400004u, 76869});
    graines.emplace_back(o.begin(), o.end());
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    {
        // The inner block closes the stream, and so flushes it, before the file is opened by path.
        // A failed write seen here aborts, as the input would otherwise be tested on the wrong
        // bytes.
        std::ofstream f(Fichier(), std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<char const *>(donnees), static_cast<std::streamsize>(taille));
        if (!f)
            std::abort();
    }
    UniChemin const chemin(UniChaine(Fichier().c_str(), UniChaine::kCodageUTF8));
    eLangue langue = eLangue::Invalide;
    // The probe's answer is not used: the opening is tried whatever it finds, so that a bad header
    // reaches both readers.
    rdico::LisEnteteGlossaire(chemin, langue);
    RechercheDicoGlossaire g(fuzz::Contexte(), chemin, std::make_unique<Langue>());
    try {
        g.Charge();
    } catch (nbk::exceptions::OuvertureEchouee const &) {
        // Only a failed opening counts as a refusal; any other exception from Charge goes through
        // and stops the fuzzer.
        return 0;
    }
    // Charge returning without an exception is not taken as proof that the glossary is loaded.
    if (g.EstCharge())
        Parcours(g);
    return 0;
}
