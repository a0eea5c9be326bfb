#pragma once

struct ColourSet {};
