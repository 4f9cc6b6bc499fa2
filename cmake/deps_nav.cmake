# Recast/Detour.
