#pragma once

// Stores the language code (the run value LanguageCode, also when empty) in the per-user
// settings, section "Login", key "strLang". Nothing reads it back.
void SaveLanguageSetting();
