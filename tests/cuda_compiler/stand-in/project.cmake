# The tree's CMakeLists.txt: finds nvcc as the build does and says which.
cmake_minimum_required(VERSION 3.20)
project(CudaCompilerCheck NONE)
include(${CMAKE_SOURCE_DIR}/cmake/CudaKernel.cmake)
corva_find_nvcc()
message(STATUS "nvcc of the build: ${CORVA_NVCC}")
