# Bullet and Recast/Detour.
