#pragma once

// The engine's displayed translation of a word combination, made from one stored
// translation of the combination.

#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/combinations/TraductionCombiAffichee.h"

class InterfaceRovavoImpl;
class InterfaceRovavo_MotResultat;
struct TraductionCombi;
enum class eLangue : int32_t;

// A displayed translation of a word combination, made from one stored
// translation of the combination. Copied member by member.
class LIBPARLANCE_EXPORT TraductionCombiAfficheeImpl : public TraductionCombiAffichee {
public:
    TraductionCombiAfficheeImpl() = default;
    TraductionCombiAfficheeImpl(nbk::ChaineN texte, nbk::ChaineN contexte, int32_t numero, bool estMot,
                                bool drapeau2, int32_t langue, int32_t langueSource);
    explicit TraductionCombiAfficheeImpl(TraductionCombi const &traduction);
    TraductionCombiAfficheeImpl(TraductionCombiAfficheeImpl const &) = default;
    TraductionCombiAfficheeImpl &operator=(TraductionCombiAfficheeImpl const &) = default;
    ~TraductionCombiAfficheeImpl() override;

    bool DonneDrapeau2() const override { return drapeau2; }
    UniChaine DonneTexte() const override { return UniChaine(texte); }
    UniChaine DonneContexte() const override { return UniChaine(contexte); }
    eLangue DonneLangue() const override;
    eLangue DonneLangueSource() const override;
    bool DonneCible(bool &estMotCible, int32_t &numeroCible) const override;
    bool ACible() const override { return numero != 0; }
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
    DonneMotsResultats(InterfaceRovavoImpl *interface) const override;

    // The displayed translations of combination noCombi of the word, from the
    // combinations controller of the word's language; none when the word, the
    // controller or the combination is missing.
    static std::vector<std::unique_ptr<TraductionCombiAfficheeImpl>>
    DonneTraductionsAfficheesCombi(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat *mot, int32_t noCombi);

private:
    nbk::ChaineN texte;
    nbk::ChaineN contexte;
    // A word number, or a combination number when estMot is false; 0: none.
    int32_t numero = 0;
    bool estMot = false;
    bool drapeau2 = false;
    int32_t langue = 0;
    int32_t langueSource = 0;
};
