#pragma once

// The translation services of a language module: the inflection interface with
// which a translation computes the forms it shows of its target word, and the
// module's precompiled translations of a word (its quick list, tried before the
// translation records of the word's senses). The module owns its services object;
// the inflection interfaces it creates belong to the caller.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
class InterfaceRovavo_MotResultat;
enum class eLangue : int32_t;

// One precompiled translation of a word, 8 bytes as the data files keep it.
struct TraductionPrecompilee {
    uint32_t noMotCible = 0;
    // Bit 0: the translation is withheld under content filtering; the others are
    // the module's.
    uint8_t drapeaux = 0;
    uint8_t reserve[3] = {};

    bool EstCensuree() const { return drapeaux & 1; }
    bool operator==(TraductionPrecompilee const &) const = default;
};
static_assert(sizeof(TraductionPrecompilee) == 8);

// The forms a translation shows of a word of the module's language. Each
// operation is given the personal context and the word; an empty text means the
// module has no such form for the word.
class LIBPARLANCE_EXPORT InterfaceFlexionnel {
public:
    InterfaceFlexionnel() = default;
    InterfaceFlexionnel(InterfaceFlexionnel const &) = delete;
    InterfaceFlexionnel &operator=(InterfaceFlexionnel const &) = delete;
    virtual ~InterfaceFlexionnel();

    // The text that says a translated word is taken in its passive sense.
    virtual nbk::ChaineN DonneSensPassif(ContextePerso const &contexte, InterfaceRovavo_MotResultat const &mot) = 0;
    // The word's form for the translations' form types 1, 2 and 3.
    virtual nbk::ChaineN DonneForme1(ContextePerso const &contexte, InterfaceRovavo_MotResultat const &mot) = 0;
    virtual nbk::ChaineN DonneForme2(ContextePerso const &contexte, InterfaceRovavo_MotResultat const &mot) = 0;
    virtual nbk::ChaineN DonneForme3(ContextePerso const &contexte, InterfaceRovavo_MotResultat const &mot) = 0;
};

class LIBPARLANCE_EXPORT ServicesTraduction {
public:
    ServicesTraduction() = default;
    ServicesTraduction(ServicesTraduction const &) = delete;
    ServicesTraduction &operator=(ServicesTraduction const &) = delete;
    virtual ~ServicesTraduction();

    // A new inflection interface of the module's language, owned by the caller;
    // never null.
    virtual std::unique_ptr<InterfaceFlexionnel> CreeInterfaceFlexionnel() = 0;
    // Empties the list, then fills it with the precompiled translations of the
    // word into the target language, in the module's order; the list stays empty
    // when the word has none. Safe to call from several threads at once.
    virtual void DonneTraductionsPrecompilees(nbk::ListeT<TraductionPrecompilee> &liste, uint32_t noMot,
                                              eLangue cible) = 0;
};

// The services of a module without translations: no precompiled translation, and
// an inflection interface whose texts are all empty.
class LIBPARLANCE_EXPORT ServicesTraductionNeutres : public ServicesTraduction {
public:
    std::unique_ptr<InterfaceFlexionnel> CreeInterfaceFlexionnel() override;
    void DonneTraductionsPrecompilees(nbk::ListeT<TraductionPrecompilee> &liste, uint32_t noMot,
                                      eLangue cible) override;

    // One for the process, shared by every module that keeps the default.
    static ServicesTraductionNeutres &Instance();
};
