#include "libparlance/lexical/InterfaceRovavo.h"

#include <utility>

#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/InfoMot.h"

InterfaceRovavo_MotResultat::~InterfaceRovavo_MotResultat() = default;
InterfaceRovavo::~InterfaceRovavo() = default;
InfoMot::~InfoMot() = default;

InterfaceRovavo::OptionProposition::OptionProposition() : OptionProposition(TableOptions()) {}

InterfaceRovavo::OptionProposition::OptionProposition(TableOptions &&options)
    : options(std::move(options)), critere(kCritereMot)
{
    this->options.Insere(rdico::LimiteTemps, 1);
    this->options.Insere(rdico::MaxMotsATrouver, 10);
}
