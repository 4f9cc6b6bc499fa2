#include "bridge/language_manager.h"

Language LanguageManager::mLanguage = Language::English;
