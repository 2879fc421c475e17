// The translation unit that compiles the shared precompiled header (see tegrion_finish_targets).
