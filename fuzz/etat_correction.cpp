// A document's correction-state record, as the corrector reads it from its
// state files and from a connected application's agent: any bytes decoded
// whole or refused, never half-read. What decodes is applied as the corrector
// applies it (the engine's state into a state of its own, each ignored variant
// set read again, both without failing), then written again and decoded back
// the same.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "Quorvel/corrector/EnregistrementEtatCorrection.h"
#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/engine/CurseurBorne.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

// The lexical interface of the keys: French and English are processed.
class RovavoFuzz : public fixture::InterfaceRovavoNeutre {
public:
    RovavoFuzz()
    {
        ON_CALL(fuzz::Contexte().prefs, LangueEstActive(::testing::_)).WillByDefault(::testing::Return(true));
    }
    PrefsLingPub const &DonnePrefs() const override { return fuzz::Contexte().prefs; }
};

RovavoFuzz &Rovavo()
{
    static RovavoFuzz *rovavo = new RovavoFuzz;
    return *rovavo;
}

// The key of a misspelling under a prism, as the prisms fill it.
CleDM Cle(Filtre const *filtre, char16_t const *ecrit, char16_t const *propose)
{
    struct Fournisseur : CleDM::FournisseurDInfoDetection {
        char16_t const *ecrit;
        char16_t const *propose;
        eLangue DonneLangue() const override { return eLangue::Francais; }
        InfoMot const *DonneInfoMot() const override { return nullptr; }
        UniChaine DonneGraphieOrig() const override { return UniChaine(ecrit); }
        UniChaine DonneGraphieCorr() const override { return UniChaine(propose); }
    } fournisseur;
    fournisseur.ecrit = ecrit;
    fournisseur.propose = propose;
    CleDM cle;
    cle.RemplisToi(filtre, fournisseur);
    return cle;
}

std::string Octets(nbk::TamponMemoire const &t)
{
    return std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
}

// A seed: the per-zone flag's byte, then the record.
std::string Ecris(EtatCorrectionAEcrire const &etat, bool parZone = false)
{
    nbk::TamponMemoire t(256);
    EnregistrementEtatCorrection::Ecris(t, etat, nullptr);
    return std::string(1, parZone ? '\x01' : '\x00') + Octets(t);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Rovavo();
    Graines graines;
    Filtre const *erreurs = FiltrePourId(IdPrisme(ePrismeLingErreurs));
    Filtre const *espaces = FiltrePourId(IdPrisme(ePrismeTypoEspaces));
    CleDM const arbers = Cle(erreurs, u"arbers", u"arbres");
    CleDM const cahud = Cle(erreurs, u"cahud", u"chaud");
    CleDM const espace = Cle(espaces, u"  ", u" ");
    // Nothing but the defaults.
    graines.push_back(Ecris(EtatCorrectionAEcrire()));
    {
        // A document kept in a slot: its text, keys of two prisms, an engine
        // state with ignored detections and a forced stretch, an ignored
        // variant set and both masks.
        EtatCorrectionAEcrire etat;
        etat.cheminDocument = UniChaine(u"/home/u/lettre.odt");
        etat.debutTexte = nbk::ChaineN(u"Les arbers du jardin sont grands. Il fait cahud aujourd’hui.");
        etat.clesParFiltre = {{erreurs, {&arbers, &cahud}}, {espaces, {&espace}}};
        auto moteur = std::make_shared<EtatDocumentCorrection>(eLangue::Francais);
        nbk::ChaineN const phrase(u"Les arbers du jardin sont grands.");
        moteur->MetsAJourTextes({phrase, nbk::ChaineN(u"The end.")});
        moteur->AjouteDetectionIgnoree({4, 10, IdPrisme(ePrismeLingErreurs)}, phrase);
        uint64_t const cle = EtatDocumentCorrection::Cle(nbk::ChaineN(u"The end."));
        moteur->ForceLangueIntervallePhrase(nbk::ChaineN(u"The end."), PositionTexte(0, 1, cle),
                                            PositionTexte(3, 1, cle), eLangue::Anglais);
        etat.etatMoteur = [moteur](nbk::FluxSortie &f) { moteur->EcrisEtatDocument(f); };
        JeuDeVariantesImpl jeu(eLangue::Francais, 500, 1, nbk::ChaineN(u"clé"));
        etat.jeuxIgnores = {&jeu};
        etat.masqueActives = 2;
        etat.masqueAffichees = 4;
        graines.push_back(Ecris(etat));
    }
    {
        // A folder correction's state: languages kept by zone.
        EtatCorrectionAEcrire etat;
        etat.clesParFiltre = {{erreurs, {&arbers}}};
        auto moteur = std::make_shared<EtatDocumentCorrection>();
        moteur->MetsLanguesParZone(true);
        moteur->MajCheminsDocuments({{0, nbk::ChaineN(u"/doc/a.txt")}, {1, nbk::ChaineN(u"/doc/b.txt")}});
        moteur->ForceLangue(eLangue::Anglais, 1, {});
        etat.etatMoteur = [moteur](nbk::FluxSortie &f) { moteur->EcrisEtatDocument(f); };
        graines.push_back(Ecris(etat, true));
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // The first byte's low bit chooses the engine's per-zone flag (a folder
    // correction's); the rest is the record.
    if (taille == 0)
        return 0;
    bool const parZone = (donnees[0] & 1) != 0;
    ++donnees;
    --taille;
    EtatCorrectionLu lu;
    std::string raison;
    if (!EnregistrementEtatCorrection::Decode(donnees, taille, &Rovavo(), nullptr, parZone, lu, raison)) {
        if (raison.empty())
            std::abort();
        return 0;
    }
    // Applied as the corrector applies it: these reads cannot fail any more.
    auto const [debut, fin] = lu.etatMoteur;
    if (fin < debut || fin > taille)
        std::abort();
    EtatDocumentCorrection moteur;
    moteur.MetsLanguesParZone(parZone);
    {
        CurseurBorne bloc(donnees + debut, fin - debut);
        moteur.LisEtatDocument(bloc);
    }
    std::vector<std::unique_ptr<JeuDeVariantesImpl>> jeux;
    for (auto const &[d, f] : lu.jeuxIgnores) {
        if (f <= d || f > taille)
            std::abort();
        CurseurBorne bloc(donnees + d, f - d);
        jeux.emplace_back(JeuDeVariantesImpl::Lis(bloc));
    }

    // Written again from what was decoded, it decodes to the same.
    EtatCorrectionAEcrire etat;
    etat.cheminDocument = lu.cheminDocument;
    etat.debutTexte = lu.debutTexte;
    for (EtatCorrectionLu::CleIgnoree const &c : lu.clesIgnorees) {
        if (etat.clesParFiltre.empty() || etat.clesParFiltre.back().first != c.filtre)
            etat.clesParFiltre.emplace_back(c.filtre, std::vector<CleDM const *>());
        etat.clesParFiltre.back().second.push_back(&c.cle);
    }
    etat.etatMoteur = [&moteur](nbk::FluxSortie &f) { moteur.EcrisEtatDocument(f); };
    for (auto const &jeu : jeux)
        if (jeu != nullptr)
            etat.jeuxIgnores.push_back(jeu.get());
    etat.masqueActives = lu.masqueActives;
    etat.masqueAffichees = lu.masqueAffichees;
    nbk::TamponMemoire tampon(256);
    EnregistrementEtatCorrection::Ecris(tampon, etat, nullptr);
    std::string const ecrit = Octets(tampon);
    EtatCorrectionLu relu;
    if (!EnregistrementEtatCorrection::Decode(reinterpret_cast<unsigned char const *>(ecrit.data()), ecrit.size(),
                                              &Rovavo(), nullptr, parZone, relu, raison))
        std::abort();
    if (relu.clesIgnorees.size() != lu.clesIgnorees.size() || relu.debutTexte != lu.debutTexte ||
        relu.jeuxIgnores.size() != etat.jeuxIgnores.size())
        std::abort();
    return 0;
}
