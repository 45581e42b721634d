#pragma once

// Private to libparlance: not for other libraries or the language modules.
//
// Attribute values of the article XML: a value is written between double quotes, so
// "&", "<", ">" and '"' are written as references and nothing in the value can end
// the attribute or open markup. Entities already in the value are escaped again:
// the value is text, not markup.

class UniChaine;

UniChaine EchappeValeurAttribut(UniChaine const &valeur);
