#pragma once

struct SessionValues {};
